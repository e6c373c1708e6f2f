// Makes writes first .. first+count-1 of the write series to a settings file;
// a refused write prints its error and exits with 2.
#include "WriteSeries.h"

#include "platform/AppError.h"
#include "settings/IniFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: inifile_writer FILE FIRST COUNT\n");
        return 1;
    }
    IniFile file(QString::fromLocal8Bit(argv[1]));
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    try {
        for (int step = first; step < first + count; ++step)
            file.WriteString(QStringLiteral("NASTAVENI"), WriteSeries::key(step), WriteSeries::value(step));
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
