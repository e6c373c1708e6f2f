// The settings file: the main window's pass over the 35 keys of a full file,
// and one write of a key in place.
#include "settings/Colors.h"
#include "settings/DefaultSoundPath.h"
#include "settings/IniFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The one section that both the writes and the reads use; a read from another section would find
// no key and measure the fallback path instead.
const QString Nastaveni = QStringLiteral("NASTAVENI");

// A settings file as the dialog's OK and a close of the main window leave it.
void writeFullFile(IniFile &file)
{
    // Both helpers fix the file and the section, so the list below is only keys and values. Each
    // call is a write of its own, which is why the file is filled before the timed loops.
    const auto text = [&file](const char *key, const QString &value) { file.WriteString(Nastaveni, key, value); };
    const auto number = [&file](const char *key, int value) { file.WriteInteger(Nastaveni, key, value); };
    number("OnTop", 0);
    number("Cifernik", 0);
    number("Interval", 500);
    // Colours are stored in the text form of ColorToString, so reading them back includes the cost
    // of StringToColor.
    text("BarvaCif", ColorToString(TColor(0x8000000F)));
    text("BarvaHod", ColorToString(0x0000FFFF));
    text("BarvaMin", ColorToString(0x0000FFFF));
    text("BarvaSec", ColorToString(0x000000FF));
    text("BarvaPoz", ColorToString(0));
    number("Velikost", 0);
    number("Width", 300);
    number("Height", 305);
    number("Pozice", 0);
    number("Top", 100);
    number("Left", 200);
    number("Centrovat", 0);
    text("Font", "Arial");
    number("FontSize", 16);
    number("TloustkaHod", 4);
    // Lengths are stored as text with a decimal point and read back through ReadFloat.
    text("DelkaHod", "0.75");
    number("TloustkaMin", 2);
    text("DelkaMin", "1");
    number("TloustkaSec", 1);
    text("DelkaSec", "1");
    number("VelikostKol", 5);
    number("AlarmPov", 0);
    number("AlarmPlay", 0);
    text("AlarmText", QString::fromUtf8("Zvoním"));
    text("AlarmFile", DefaultSoundPath());
    number("AlarmHod", 20);
    number("AlarmMin", 0);
    number("AlarmSec", 0);
    number("Pruhlednost", 0);
    number("PruhlednostVal", 200);
    number("PozicePisma", 40);
    // Written as text but read back with ReadInteger.
    text("Zdrimnout", "5");
}

// The 35 reads of the main window's settings pass, each typed as it reads it.
void readAllKeys(const IniFile &file)
{
    // The fallback is turned into decimal text on every call, even when the key is there:
    // 0x0000FFFF becomes "65535". That conversion and the parsing of the result are part of the
    // measured time.
    const auto color = [&file](const char *key, TColor fallback) {
        return StringToColor(file.ReadString(Nastaveni, key, QString::number(fallback)));
    };
    // DoNotOptimize makes each result count as used, so that the compiler cannot drop a read.
    // Apart from Top and Left, the fallbacks equal the values written above, so a key misspelt in
    // one of the two lists would not show in the values read; keep the lists in step.
    benchmark::DoNotOptimize(file.ReadBool(Nastaveni, "OnTop", false));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "Cifernik", 0));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "Interval", 500));
    benchmark::DoNotOptimize(color("BarvaCif", TColor(0x8000000F)));
    benchmark::DoNotOptimize(color("BarvaHod", 0x0000FFFF));
    benchmark::DoNotOptimize(color("BarvaMin", 0x0000FFFF));
    benchmark::DoNotOptimize(color("BarvaSec", 0x000000FF));
    benchmark::DoNotOptimize(color("BarvaPoz", 0));
    benchmark::DoNotOptimize(file.ReadBool(Nastaveni, "Velikost", false));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "Width", 300));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "Height", 305));
    benchmark::DoNotOptimize(file.ReadBool(Nastaveni, "Pozice", false));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "Top", 0));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "Left", 0));
    benchmark::DoNotOptimize(file.ReadBool(Nastaveni, "Centrovat", false));
    benchmark::DoNotOptimize(file.ReadString(Nastaveni, "Font", "Arial"));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "FontSize", 16));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "TloustkaHod", 4));
    benchmark::DoNotOptimize(file.ReadFloat(Nastaveni, "DelkaHod", 0.75));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "TloustkaMin", 2));
    benchmark::DoNotOptimize(file.ReadFloat(Nastaveni, "DelkaMin", 1.0));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "TloustkaSec", 1));
    benchmark::DoNotOptimize(file.ReadFloat(Nastaveni, "DelkaSec", 1.0));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "VelikostKol", 5));
    benchmark::DoNotOptimize(file.ReadBool(Nastaveni, "AlarmPov", false));
    benchmark::DoNotOptimize(file.ReadBool(Nastaveni, "AlarmPlay", false));
    benchmark::DoNotOptimize(file.ReadString(Nastaveni, "AlarmText", QString::fromUtf8("Zvoním")));
    // DefaultSoundPath() is an argument and so runs on every pass; its cost is in the figure too.
    benchmark::DoNotOptimize(file.ReadString(Nastaveni, "AlarmFile", DefaultSoundPath()));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "AlarmHod", 20));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "AlarmMin", 0));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "AlarmSec", 0));
    benchmark::DoNotOptimize(file.ReadBool(Nastaveni, "Pruhlednost", false));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "PruhlednostVal", 200));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "PozicePisma", 40));
    benchmark::DoNotOptimize(file.ReadInteger(Nastaveni, "Zdrimnout", 5));
}

void BM_SettingsReadFullFile(benchmark::State &state)
{
    // Declared before the file, so it is destroyed after it; its destructor removes the folder
    // with the settings file in it. Creating and filling the file stay outside the timed loop.
    QTemporaryDir folder;
    IniFile file(folder.filePath(QStringLiteral("tikotron.ini")));
    writeFullFile(file);
    for (auto _ : state)
        readAllKeys(file);
}
BENCHMARK(BM_SettingsReadFullFile)->Unit(benchmark::kMicrosecond);

// One key rewritten in place: read, write beside, flush to disk, rename.
void BM_SettingsWriteOneKey(benchmark::State &state)
{
    // The folder lies in the system's temporary directory, so the cost of the flush depends on the
    // file system there.
    QTemporaryDir folder;
    IniFile file(folder.filePath(QStringLiteral("tikotron.ini")));
    writeFullFile(file);
    int left = 0;
    // The increment comes before the remainder: the values run 1, 2, up to 999, then 0 and 1
    // again. Each write therefore changes the stored value, the first one from 200 to 1, and the
    // number stays within three digits, so the file's size hardly varies.
    for (auto _ : state)
        file.WriteInteger(Nastaveni, "Left", ++left % 1000);
}
BENCHMARK(BM_SettingsWriteOneKey)->Unit(benchmark::kMicrosecond);

} // namespace
