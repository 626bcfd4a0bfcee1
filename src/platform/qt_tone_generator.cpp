#include "qt_tone_generator.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>

#include "features/tone_samples.h"

namespace tovel {
namespace {

constexpr int kIdleCheckMs = 1000;

QAudioFormat toneFormat() {
    QAudioFormat format;
    format.setSampleRate(kToneSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace

// Unbuffered: a buffer of its own would read silence ahead and hold back the next tone.
ToneStream::ToneStream(QObject* parent) : QIODevice(parent) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

void ToneStream::append(const QByteArray& pcm) {
    queued_.append(pcm);
    silence_ = 0;
}

void ToneStream::clear() { queued_.clear(); }

qint64 ToneStream::readData(char* data, qint64 maxSize) {
    // Whole samples only.
    maxSize -= maxSize % 2;
    const qint64 fromQueue = std::min<qint64>(maxSize, queued_.size());
    std::memcpy(data, queued_.constData(), static_cast<std::size_t>(fromQueue));
    queued_.remove(0, fromQueue);
    // Between tones the stream carries silence instead of running dry, so the
    // next tone starts on time.
    std::memset(data + fromQueue, 0, static_cast<std::size_t>(maxSize - fromQueue));
    silence_ += maxSize - fromQueue;
    return maxSize;
}

// There is always something to read: the queue, or silence.
qint64 ToneStream::bytesAvailable() const { return queued_.size() + 4096; }

QtToneGenerator::QtToneGenerator(QObject* parent) : QObject(parent) {
    idle_.setInterval(kIdleCheckMs);
    connect(&idle_, &QTimer::timeout, this, [this] { closeWhenIdle(); });
}

QtToneGenerator::~QtToneGenerator() { stop(); }

bool QtToneGenerator::available() const {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return !device.isNull() && device.isFormatSupported(toneFormat());
}

bool QtToneGenerator::openStream() {
    if (sink_) return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(toneFormat())) return false;
    stream_ = new ToneStream(this);
    sink_ = std::make_unique<QAudioSink>(device, toneFormat());
    // About 50 ms in the device's buffer: short enough that a tone starts when its step does.
    sink_->setBufferSize(kToneSampleRate / 20 * 2);
    sink_->start(stream_);
    idle_.start();
    return true;
}

void QtToneGenerator::playTone(int frequencyHz, int milliseconds) {
    if (!openStream()) return;
    const std::vector<int16_t> samples = toneSamples(frequencyHz, milliseconds);
    stream_->append(QByteArray(reinterpret_cast<const char*>(samples.data()),
                               static_cast<qsizetype>(samples.size() * sizeof(int16_t))));
}

void QtToneGenerator::stop() {
    idle_.stop();
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    delete stream_;
    stream_ = nullptr;
}

void QtToneGenerator::closeWhenIdle() {
    if (stream_ && !stream_->hasQueued() && stream_->silenceGiven() >= kToneSampleRate * 2) stop();
}

}  // namespace tovel
