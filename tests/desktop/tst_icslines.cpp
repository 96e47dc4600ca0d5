// Tests of iCalendar content lines: TEXT escaping and 75-octet folding, read back by unfolding.
#include "IcsCalendar.h"

#include <QtTest>

namespace {

// RFC 5545's unfolding: a CRLF followed by one space or tab is taken away.
QByteArray Unfolded(QByteArray text) { return text.replace("\r\n ", "").replace("\r\n\t", ""); }

}  // namespace

class TestIcsLines : public QObject {
    Q_OBJECT
private slots:
    void textValuesAreEscaped_data();
    void textValuesAreEscaped();
    void longLinesFoldWithinUtf8Characters_data();
    void longLinesFoldWithinUtf8Characters();
};

void TestIcsLines::textValuesAreEscaped_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("plain") << QByteArray("Año Nuevo") << QByteArray("Año Nuevo");
    QTest::newRow("specials") << QByteArray("a\\b;c,d") << QByteArray("a\\\\b\\;c\\,d");
    QTest::newRow("line breaks") << QByteArray("a\nb\r\nc\rd") << QByteArray("a\\nb\\nc\\nd");
    QTest::newRow("colon stays") << QByteArray("DESCRIPTION:x") << QByteArray("DESCRIPTION:x");
}

void TestIcsLines::textValuesAreEscaped()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(QByteArray::fromStdString(IcsTextValue(text.toStdString())), escaped);
}

void TestIcsLines::longLinesFoldWithinUtf8Characters_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("short") << QByteArray("Navidad");
    QTest::newRow("exactly 75 octets") << QByteArray(75 - 8, 'x');  // "SUMMARY:" is 8
    QTest::newRow("76 octets") << QByteArray(76 - 8, 'x');
    QTest::newRow("long ASCII") << QByteArray(400, 'x');
    for (int shift = 0; shift < 4; ++shift)  // every place a 2-, 3- or 4-octet character can meet the edge
        QTest::newRow(qPrintable(QStringLiteral("multi-octet, shifted %1").arg(shift)))
            << QByteArray(shift, 'x') + QString::fromUtf8("ñ€😀").toUtf8().repeated(30);
}

void TestIcsLines::longLinesFoldWithinUtf8Characters()
{
    QFETCH(QByteArray, value);
    const QByteArray line = QByteArray::fromStdString(IcsContentLine("SUMMARY", value.toStdString()));
    QVERIFY(line.endsWith("\r\n"));
    QCOMPARE(Unfolded(line), "SUMMARY:" + value + "\r\n");
    const QList<QByteArray> physical = line.chopped(2).split('\n');
    for (int i = 0; i < physical.size(); ++i) {
        QByteArray text = physical[i];
        if (text.endsWith('\r'))
            text.chop(1);
        QVERIFY2(text.size() <= 75, text.constData());
        QVERIFY(i == 0 || text.startsWith(' '));
        QVERIFY2(QString::fromUtf8(text).toUtf8() == text, "a UTF-8 character split across lines");
        QVERIFY(i + 1 == physical.size() || text.size() >= 72);  // folded only where needed
    }
}

QTEST_APPLESS_MAIN(TestIcsLines)
#include "tst_icslines.moc"
