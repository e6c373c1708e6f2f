// Makes writes first .. first+count-1 of the write series to a settings file;
// with "together", each step writes every key with that step's value in one
// save. A refused write prints its error and exits with 2.
#include "WriteSeries.h"

#include "platform/toolkit/AppError.h"
#include "settings/IniFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: inifile_writer FILE FIRST COUNT [together]\n");
        return 1;
    }
    const bool together = argc == 5;
    IniFile file(QString::fromLocal8Bit(argv[1]));
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    try {
        for (int step = first; step < first + count; ++step) {
            if (!together) {
                file.WriteString(QStringLiteral("NASTAVENI"), WriteSeries::key(step), WriteSeries::value(step));
                continue;
            }
            IniUpdate update;
            for (int k = 0; k < WriteSeries::Keys; ++k)
                update.WriteString(WriteSeries::key(k), WriteSeries::value(step));
            file.Write(QStringLiteral("NASTAVENI"), update);
        }
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
