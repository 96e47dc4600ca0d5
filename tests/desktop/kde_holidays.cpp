// Lists a region's holidays as KDE's holiday library reads them, for the tests of the region file:
// "YYYY-MM-DD<TAB>name" per holiday, in the library's order. Usage: kde_holidays REGION FIRST LAST
#include <KHolidays/HolidayRegion>

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: kde_holidays REGION FIRST LAST\n", stderr);
        return 2;
    }
    const KHolidays::HolidayRegion region(QString::fromUtf8(argv[1]));
    if (!region.isValid()) {
        std::fprintf(stderr, "kde_holidays: no region %s\n", argv[1]);
        return 1;
    }
    QTextStream out(stdout);
    for (int year = std::atoi(argv[2]); year <= std::atoi(argv[3]); ++year)
        for (const KHolidays::Holiday& holiday : region.rawHolidays(QDate(year, 1, 1), QDate(year, 12, 31)))
            out << holiday.observedStartDate().toString(Qt::ISODate) << '\t' << holiday.name() << '\n';
    return 0;
}
