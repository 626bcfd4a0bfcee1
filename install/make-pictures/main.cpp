// Draws the pictures of the installation into the program folder given:
//   PIC/BK_1.jpg, PIC/BK_2.jpg   background tiles (English, Chinese)
//   StartE.jpg, StartC.jpg       splash pictures (English, Chinese)
// Runs without a display: start it with QT_QPA_PLATFORM=offscreen.
//
//   tovel-make-pictures <program folder>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

#include "pictures.h"

namespace {

// QSaveFile writes to a temporary file, and commit() moves it onto path only after the whole JPEG
// (quality 92) has been written, so a failed run leaves any earlier picture in place; every
// failure is reported with the file's error text.
bool saveJpeg(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPG", 92) || !file.commit()) {
        std::fprintf(stderr, "tovel-make-pictures: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The arguments include the program's own name, so exactly one folder is accepted.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tovel-make-pictures <program folder>\n");
        return 2;
    }
    using namespace tovel::pictures;
    // Checked before any drawing: Qt matches a QFont of a missing family to some other installed
    // font without an error, so the pictures would otherwise come out in the wrong font.
    if (!QFontDatabase::families().contains(QString::fromLatin1(kFontFamily))) {
        std::fprintf(stderr,
                     "tovel-make-pictures: the font \"%s\" is not installed; the splash pictures need it "
                     "for their Chinese text. Run scripts/setup (it installs fonts-noto-cjk).\n",
                     kFontFamily);
        return 1;
    }
    if (!QImageWriter::supportedImageFormats().contains("jpg")) {
        std::fprintf(stderr, "tovel-make-pictures: this Qt cannot write JPEG pictures (its imageformats "
                             "plugin qjpeg is missing)\n");
        return 1;
    }
    const QDir folder(args.at(1));
    // mkpath also succeeds when the folders already exist.
    if (!folder.mkpath(QStringLiteral("PIC"))) {
        std::fprintf(stderr, "tovel-make-pictures: cannot create %s\n", qPrintable(folder.filePath("PIC")));
        return 1;
    }
    // The && chain stops at the first picture that cannot be written; the pictures written before
    // it stay.
    const bool ok = saveJpeg(drawBackgroundTile(kEnglish), folder.filePath(QStringLiteral("PIC/BK_1.jpg"))) &&
                    saveJpeg(drawBackgroundTile(kChinese), folder.filePath(QStringLiteral("PIC/BK_2.jpg"))) &&
                    saveJpeg(drawSplash(kEnglish), folder.filePath(QStringLiteral("StartE.jpg"))) &&
                    saveJpeg(drawSplash(kChinese), folder.filePath(QStringLiteral("StartC.jpg")));
    return ok ? 0 : 1;
}
