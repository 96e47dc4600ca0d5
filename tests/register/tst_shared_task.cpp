// Tests of the shared task: the three-way merge field by field, a term merged as one field, and the
// task written over another client's with every line the register does not own kept byte for byte.
#include "SharedTask.h"

#include <QTest>

#include <string>

namespace {

// Builds a full set of fields from a common base with the given ones replaced, so a test row shows
// just what differs. The base is consistent in itself: five working days after Monday 4 January
// 2027 end on Tuesday 12, because Monday 11 is a holiday.
TaskFields Fields(std::initializer_list<std::pair<const std::string, std::string>> changed)
{
    TaskFields fields{{"id", "u-1"},        {"asunto", "Traslado"}, {"radicado", ""},      {"despacho", ""},
                      {"nota", ""},         {"responsable", ""},    {"desde", "2027-01-04"}, {"termino", "5"},
                      {"unidad", "dias_habiles"}, {"correo", "false"}, {"aviso", "false"}, {"sabados", "false"},
                      {"judicial", "false"}, {"cierres", ""},        {"vence", "2027-01-12"}, {"cumplido", "false"}};
    // Assignment replaces a base value or adds a new name, and if a name is given twice the later
    // value wins.
    for (const auto& [name, value] : changed)
        fields[name] = value;
    return fields;
}

// One string shows the conflicts and their order in a failure message; no conflicts give an empty
// string.
QString Joined(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list.join(QLatin1Char(','));
}

// Another client's task: folded lines, a parameter, an escaped comma, an alarm with a DESCRIPTION
// of its own, lowercase property names, bare LF line ends.
const std::string PhoneTask =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Teléfono//ES\r\nBEGIN:VTODO\r\nUID:u-1\r\n"
    "SUMMARY:Viejo\r\nX-PHONE-COLOR;X-TONE=soft:rojo\\, fuerte\r\nCATEGORIES:a,b\r\n"
    "X-LONG:una línea larga que el teléfono dobló en dos partes porque pasa de setenta y cinco\r\n  octetos\r\n"
    "description:nota vieja\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:la del teléfono\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\n"
    "COMPLETED:20261201T090000Z\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";

}  // namespace

class TestSharedTask : public QObject {
    Q_OBJECT
private slots:
    void mergesFieldByField_data();
    void mergesFieldByField();
    void keepsWhatAnotherClientWrote();
    void writesANewTaskWithItsOwnFields();
};

void TestSharedTask::mergesFieldByField_data()
{
    // Each row gives the local fields, whether a common base exists, the server's fields, and the
    // merge and conflicts expected from them. Conflicts carry field names, except that a clash
    // over the term is reported once as "término", with an accent the field's own key lacks.
    QTest::addColumn<TaskFields>("local");
    QTest::addColumn<bool>("hasBase");
    QTest::addColumn<TaskFields>("server");
    QTest::addColumn<TaskFields>("merged");
    QTest::addColumn<QString>("conflicts");
    const TaskFields base = Fields({});
    QTest::newRow("only the server changed") << base << true << Fields({{"nota", "de Luis"}})
                                             << Fields({{"nota", "de Luis"}}) << "";
    // The base shows which side moved: a value equal to the base gives way to the changed one,
    // whichever side holds it.
    QTest::newRow("only here") << Fields({{"nota", "de Ana"}}) << true << base << Fields({{"nota", "de Ana"}}) << "";
    QTest::newRow("other fields on each side")
        << Fields({{"nota", "de Ana"}}) << true << Fields({{"radicado", "R-9"}, {"cumplido", "true"}})
        << Fields({{"nota", "de Ana"}, {"radicado", "R-9"}, {"cumplido", "true"}}) << "";
    QTest::newRow("the same change on both") << Fields({{"asunto", "Nuevo"}}) << true << Fields({{"asunto", "Nuevo"}})
                                             << Fields({{"asunto", "Nuevo"}}) << "";
    // A conflict settles its own field alone. The server's radicado is still taken although
    // responsable stays local.
    QTest::newRow("the same field, two values: the local one kept")
        << Fields({{"responsable", "Luis"}, {"nota", "x"}}) << true
        << Fields({{"responsable", "Ana"}, {"radicado", "R-1"}})
        << Fields({{"responsable", "Luis"}, {"nota", "x"}, {"radicado", "R-1"}}) << "responsable";
    // A term is its request and its deadline together: never one side's start with the other's length.
    QTest::newRow("a term changed apart on each side")
        << Fields({{"termino", "10"}, {"vence", "2027-01-19"}}) << true
        << Fields({{"desde", "2027-01-05"}, {"vence", "2027-01-13"}})
        << Fields({{"termino", "10"}, {"vence", "2027-01-19"}}) << QString::fromUtf8("término");
    // Without a base nothing tells which side changed, so equal fields merge quietly and differing
    // ones become conflicts.
    QTest::newRow("first met, the same") << base << false << base << base << "";
    // The local value stands in both differing fields, so the server's "true" for cumplido is
    // reported but not taken over.
    QTest::newRow("first met, different")
        << Fields({{"asunto", "A"}}) << false << Fields({{"asunto", "B"}, {"cumplido", "true"}})
        << Fields({{"asunto", "A"}}) << "asunto,cumplido";
}

void TestSharedTask::mergesFieldByField()
{
    QFETCH(TaskFields, local);
    QFETCH(bool, hasBase);
    QFETCH(TaskFields, server);
    QFETCH(TaskFields, merged);
    QFETCH(QString, conflicts);
    // The base is the unchanged set from Fields, the same one the data rows were written against;
    // nullopt stands for a task met for the first time.
    const SharedMerge merge = MergeShared(local, hasBase ? std::optional(Fields({})) : std::nullopt, server);
    QCOMPARE(merge.merged, merged);
    QCOMPARE(Joined(merge.conflicts), conflicts);
}

void TestSharedTask::keepsWhatAnotherClientWrote()
{
    // The values hold commas, a semicolon, a colon and a percent sign, which must be encoded to
    // survive as calendar text.
    const TaskFields fields = Fields({{"asunto", "Traslado, «réplica»"}, {"despacho", "Juzgado 2, Civil; Bogotá: 50%"},
                                      {"cumplido", "true"}});
    const std::string text = SharedTaskText(fields, PhoneTask, "20261218T101500Z");
    // The pieces include their line ends and the fold inside the long line, so unfolding or
    // refolding it would fail here.
    for (const char* kept : {"PRODID:-//Teléfono//ES\r\n", "X-PHONE-COLOR;X-TONE=soft:rojo\\, fuerte\r\n",
                             "CATEGORIES:a,b\r\n", "dobló en dos partes porque pasa de setenta y cinco\r\n  octetos\r\n",
                             "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:la del teléfono\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\n"})
        QVERIFY2(text.find(kept) != std::string::npos, kept);
    // The old note has a lowercase property name and a bare LF, so it disappears only if names
    // match without regard to case and both line ends are understood.
    for (const char* replaced : {"SUMMARY:Viejo", "description:nota vieja"})
        QVERIFY2(text.find(replaced) == std::string::npos, replaced);
    // Two encodings meet here. SUMMARY takes a backslash before its comma, while the register's
    // own property uses percent codes, with %25 for the percent sign itself. The phone's COMPLETED
    // time stays at 1 December although the stamp passed in is from 18 December.
    for (const char* written : {"SUMMARY:Traslado\\, «réplica»\r\n", "DUE;VALUE=DATE:20270112\r\n", "STATUS:COMPLETED\r\n",
                                "COMPLETED:20261201T090000Z\r\n",  // done on the phone at its own time
                                "X-OSTARIL-DESPACHO:Juzgado 2%2C Civil%3B Bogotá%3A 50%25\r\n", "X-OSTARIL-TERMINO:5\r\n"})
        QVERIFY2(text.find(written) != std::string::npos, written);
    QCOMPARE(text.find("DESCRIPTION:"), text.find("DESCRIPTION:la del teléfono"));  // no note: none written
    // The register's lines inside the task, before its end and outside its alarm.
    QVERIFY(text.find("X-OSTARIL-TERMINO") > text.find("END:VALARM") && text.find("X-OSTARIL-TERMINO") < text.find("END:VTODO"));
    // The stamp is the same as before, so any difference would come from the rewriting itself,
    // such as a property added twice or text escaped again.
    QCOMPARE(SharedTaskText(fields, text, "20261218T101500Z"), text);  // written again: the same
}

void TestSharedTask::writesANewTaskWithItsOwnFields()
{
    // Empty existing text asks for a new task, so the calendar wrapper has to be written as well.
    const std::string text = SharedTaskText(Fields({{"nota", "línea 1\nlínea 2"}}), {}, "20261218T101500Z");
    QVERIFY(text.starts_with("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    // The line break in the note becomes a backslash and an n, which keeps the property on one
    // line.
    for (const char* written : {"UID:u-1\r\n", "DTSTAMP:20261218T101500Z\r\n", "DESCRIPTION:línea 1\\nlínea 2\r\n",
                                "STATUS:NEEDS-ACTION\r\n", "X-OSTARIL-DESDE:2027-01-04\r\n",
                                "X-OSTARIL-UNIDAD:dias_habiles\r\n"})
        QVERIFY2(text.find(written) != std::string::npos, written);
    // Searching for the bare word COMPLETED rules out both the completion time and the status of
    // that name.
    for (const char* absent : {"COMPLETED", "X-OSTARIL-CORREO", "X-OSTARIL-RADICADO"})  // false or empty: not written
        QVERIFY2(text.find(absent) == std::string::npos, absent);
    // A backslash, a line break and an equals sign inside a value must come back unchanged from
    // the stored text, or the next merge would see a change nobody made.
    QCOMPARE(SharedFieldsOfText(SharedFieldsText(Fields({{"nota", "a\\b\nc=d"}}))), Fields({{"nota", "a\\b\nc=d"}}));
}

QTEST_APPLESS_MAIN(TestSharedTask)
#include "tst_shared_task.moc"
