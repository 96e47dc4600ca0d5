// The help, the bash completion and the manual page name exactly the commands and options that
// festivos' parser takes; each of those names is taken, and a name no table holds is refused.
#include "CommandLine.h"
#include "Commands.h"
#include "Failures.h"

#include <QtTest>

#include <set>

namespace {

using Names = std::set<QString>;

// Every capture of `pattern` in the lines of `text` between the lines that `from` and `to` match.
Names Captures(const QString& text, const QString& from, const QString& to, const QString& pattern)
{
    Names names;
    bool inside = from.isEmpty();
    const QRegularExpression start(from), end(to), name(pattern);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!inside && start.match(line).hasMatch()) {
            inside = true;
        } else if (inside && !to.isEmpty() && end.match(line).hasMatch()) {
            break;
        }
        if (inside)
            for (const QRegularExpressionMatch& m : name.globalMatch(line))
                names.insert(m.captured(m.lastCapturedIndex()).replace(QStringLiteral("\\-"), QStringLiteral("-")));
    }
    return names;
}

// The words of the completion's word list on the first line after the line that `after` matches.
Names CompletedWords(const QString& script, const QString& after)
{
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].contains(after)) {
            const QRegularExpressionMatch m = QRegularExpression("compgen -W '([^']*)'").match(lines[i + 1]);
            const QStringList words = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            return Names(words.begin(), words.end());
        }
    return {};
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

Names TableCommands()
{
    Names names;
    for (const CommandSpec& command : CommandTable)
        if (!command.name.empty())
            names.insert(Utf8(std::string(command.name)));
    return names;
}

Names TableOptions()
{
    Names names;
    for (const OptionSpec& option : OptionTable)  // a short name alone by its digit: -3
        names.insert(Utf8(option.longName.empty() ? std::string(1, option.shortName) : std::string(option.longName)));
    return names;
}

QString ManPage()
{
    QFile file(QStringLiteral(FESTIVOS_MAN_PAGE));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Whether the parser takes a command line, or refuses it for an unknown command or option.
bool Taken(std::vector<std::string> args)
{
    args.insert(args.begin(), "festivos");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    try {
        (void)ParseRequest(int(argv.size()), argv.data(), {2026, 12, 16});
        return true;
    } catch (const UsageError& error) {
        const std::string why = error.what();
        return why.rfind("orden desconocida", 0) != 0 && why.rfind("opción desconocida", 0) != 0;
    }
}

}  // namespace

class TestCommandTable : public QObject {
    Q_OBJECT
private slots:
    void helpCompletionAndManualNameTheTable();
    void theParserTakesEveryNameAndNoOther();
};

void TestCommandTable::helpCompletionAndManualNameTheTable()
{
    const QString help = Utf8(HelpText()), completion = Utf8(CompletionScript()), man = ManPage();
    QVERIFY(!man.isEmpty());
    const QString word = QStringLiteral("([a-záéíóúñ]+)");
    QCOMPARE(Captures(help, "^Uso:", "^$", "festivos " + word), TableCommands());
    QCOMPARE(Captures(help, "^Órdenes:", "^$", "^  " + word), TableCommands());
    const QString digit = QStringLiteral("-([0-9])");  // an option of a short name alone: -3
    // An option's name may join words with a hyphen, which the manual writes as "\-".
    const QString option = QStringLiteral("([a-záéíóúñ]+(?:(?:-|\\\\-)[a-záéíóúñ]+)*)");
    QCOMPARE(Captures(help, "^Opciones:", "^$", "^  (?:-[a-zA-Z], )?(?:--" + option + "|" + digit + ")"), TableOptions());
    QCOMPARE(CompletedWords(completion, "COMP_CWORD == 1"), TableCommands());
    QCOMPARE(Captures(completion, "", "", "^ +" + word + "(?:\\|[^)]*)?\\) words="), TableCommands());
    QCOMPARE(Captures(completion, "", "", "(?:--" + option + "| " + digit + ")"), TableOptions());
    QCOMPARE(Captures(man, "^\\.SH SINOPSIS", "^\\.SH ", "^\\.B festivos " + word), TableCommands());
    QCOMPARE(Captures(man, "^\\.SH OPCIONES", "^\\.SH ", "^\\.BI? (?:.*\\\\-\\\\-" + option + "|\\\\" + digit + "$)"),
             TableOptions());
}

void TestCommandTable::theParserTakesEveryNameAndNoOther()
{
    for (const CommandSpec& command : CommandTable)
        for (const std::string_view name : {command.name, command.otherName})
            if (!name.empty())
                QVERIFY2(Taken({std::string(name)}) && !Taken({std::string(name) + "x", "1", "2"}),
                         std::string(name).c_str());
    for (const OptionSpec& option : OptionTable)
        for (const std::string_view name : {option.longName, option.otherName})
            if (!name.empty()) {
                QVERIFY2(Taken({"--" + std::string(name), "--help"}), std::string(name).c_str());
                QVERIFY2(!Taken({"--" + std::string(name) + "x", "--help"}), std::string(name).c_str());
            }
}

QTEST_APPLESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
