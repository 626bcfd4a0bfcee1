#pragma once
// The tone generator on the computer's default sound output (QtMultimedia):
// each tone is a sine with short fades, queued on one audio stream so that
// steps follow each other without gaps or clicks. The stream is opened on the
// first tone and closed again once it has played nothing for a second.
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QTimer>

#include <memory>

#include "features/tone_player.h"

class QAudioSink;

namespace tovel {

// What the audio stream pulls: the queued tones, then silence.
class ToneStream : public QIODevice {
    Q_OBJECT
public:
    explicit ToneStream(QObject* parent = nullptr);
    void append(const QByteArray& pcm);
    void clear();
    bool hasQueued() const { return !queued_.isEmpty(); }
    // Bytes of silence given since the queue ran empty.
    qint64 silenceGiven() const { return silence_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }
    qint64 bytesAvailable() const override;

private:
    QByteArray queued_;
    qint64 silence_ = 0;
};

class QtToneGenerator : public QObject, public ToneGenerator {
    Q_OBJECT
public:
    explicit QtToneGenerator(QObject* parent = nullptr);
    ~QtToneGenerator() override;

    bool available() const override;
    void playTone(int frequencyHz, int milliseconds) override;
    void stop() override;

private:
    bool openStream();
    void closeWhenIdle();

    std::unique_ptr<QAudioSink> sink_;
    ToneStream* stream_ = nullptr;
    QTimer idle_;
};

}  // namespace tovel
