// tovel-cli tones FILE.dat --pattern N [--wav OUT.wav]: what a roger-beep
// pattern plays, step by step, and the same sound as a WAV file.
#include <QCommandLineParser>

#include <cstdio>
#include <fstream>

#include "cli.h"
#include "features/tone_samples.h"

namespace tovel::cli {

namespace {

// Formats one step of the schedule. The empty string after the switch is returned only for a kind
// outside the three cases.
std::string stepLine(const ToneStep& step) {
    switch (step.kind) {
        case ToneStep::Kind::kTone:
            return "tone " + std::to_string(step.frequencyHz) + " Hz " + std::to_string(step.milliseconds) + " ms";
        case ToneStep::Kind::kSilence: return "silence " + std::to_string(step.milliseconds) + " ms";
        case ToneStep::Kind::kPause: return "pause " + std::to_string(step.milliseconds) + " ms";
    }
    return {};
}

}  // namespace

int runTones(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints what a roger-beep pattern of the document sounds like, as the radio plays it,\n"
        "one step a line, and with --wav writes the same sound as a WAV file (44100 Hz, 16-bit mono).\n"
        "A pattern with more than 256 passes plays until stopped; the listing then holds 256 passes.");
    addHelpOption(parser);
    parser.addPositionalArgument("file", "The document file (.dat).");
    parser.addOption({"pattern", "The roger-beep pattern, 1 to 8.", "N"});
    parser.addOption({"wav", "The WAV file to write.", "OUT.wav"});
    processArguments(parser, arguments, "tones");
    if (parser.positionalArguments().size() != 1) return failWith("tones: name one document file");
    if (!parser.isSet("pattern")) return failWith("tones: --pattern N (1 to 8) is required");
    // toInt reports through number whether the whole value was an integer. "x" fails there, while
    // "9" parses but fails the range check.
    bool number = false;
    const int pattern = parser.value("pattern").toInt(&number);
    if (!number || pattern < 1 || pattern > kRogerBeepPatterns)
        return failWith("tones: --pattern takes a pattern number from 1 to 8, not '" + parser.value("pattern").toStdString() + "'");

    World world;
    const std::string in = parser.positionalArguments().front().toStdString();
    if (auto outcome = openDocumentFile(world.documents, in); !outcome)
        return failWithFile(world, "cannot read the document", outcome.reason);
    // Patterns are numbered from 1 on the command line and from 0 in the record, so --pattern 3
    // picks rogerBeepPatterns[2].
    const RogerBeepPattern& chosen = world.session.working.record.rogerBeepPatterns[static_cast<std::size_t>(pattern - 1)];
    // Two separate refusals: a pattern with no step of any duration, and a schedule that comes out
    // empty for the pattern's repeatCount.
    if (!hasPlayableStep(chosen))
        return failWith("pattern " + std::to_string(pattern) + " has no step with a duration: nothing plays");
    // Per the help, a pattern with more than 256 passes is listed with 256.
    const std::vector<ToneStep> schedule = playbackSchedule(chosen);
    if (schedule.empty())
        return failWith("pattern " + std::to_string(pattern) + " has no passes (" + std::to_string(chosen.repeatCount) +
                    "): nothing plays");
    // The listing is printed before the WAV is written. If the WAV write fails, stdout already
    // holds the listing and the exit status still reports failure.
    for (const ToneStep& step : schedule) std::printf("%s\n", stepLine(step).c_str());

    if (parser.isSet("wav")) {
        const std::string out = parser.value("wav").toStdString();
        // The samples come from the same schedule as the listing, so the WAV plays exactly the
        // steps printed.
        const std::vector<uint8_t> wav = wavFile(scheduleSamples(schedule));
        // trunc replaces an existing WAV file without asking.
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        file.close();
        if (!file) return failWith("cannot write " + out);
    }
    return 0;
}

}  // namespace tovel::cli
