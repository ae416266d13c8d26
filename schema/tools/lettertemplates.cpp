// Build step: writes the standard letter templates a new club gets (the dunning letter and the invoice letter) into
// the text folder of the program folder's "voreinstellungen", with the editor's own writer. Their fields are the
// field dictionary's: a "{Caption}" in a template's text becomes the merge field of the dictionary entry of that
// caption, so that a template never names a field the dictionary does not offer.
//
//   lettertemplates <dictionary folder> <text folder>

#include "ddc/DictionaryText.h"
#include "platform/RichTextDocument.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextStream>

#include <map>

namespace {

struct DictionaryField
{
    QString key;
    QString mask;
};

struct LetterTemplate
{
    const char *file;
    const char *text; // between the letterhead and the closing
};

// Every template's head: the club's sender line, the member's address, today's date and the member number.
const char *const Letterhead = "{Vereinsname} · {Straße des Vereins} · {Postleitzahl des Vereins} {Ort des Vereins}\n"
                               "\n"
                               "{Vorname} {Name}\n"
                               "{Straße}\n"
                               "{Postleitzahl} {Ort}\n"
                               "\n"
                               "Datum: {Datum (TT.MM.JJJJ)}\n"
                               "Mitgliedsnummer: {Mitgliedsnummer}\n"
                               "\n";
const char *const Closing = "\n"
                            "Mit freundlichen Grüßen\n"
                            "{Vereinsname}";

// The shipped templates. Their file names are the ones the dictionary's rows of TXDOKUMENTE name. The salutation
// brings its own comma ("Sehr geehrte Frau Becker,"), as the member record's "Erstellen" writes it.
const LetterTemplate Templates[] = {
    {"Standard_Mahnung.txv",
     "Mahnung zur Rechnung vom {Rechnungsdatum}\n"
     "\n"
     "{Briefanrede}\n"
     "\n"
     "bei der Durchsicht unserer Unterlagen haben wir festgestellt, dass die folgenden Beträge noch offen sind:\n"
     "{Mahnungspositionen}\n"
     "Offener Betrag: {Mahnbetrag} Euro\n"
     "\n"
     "Bitte überweisen Sie den offenen Betrag innerhalb von 14 Tagen. Sollten Sie inzwischen gezahlt haben, "
     "betrachten Sie dieses Schreiben bitte als gegenstandslos.\n"},
    {"Standard_Rechnung.txv",
     "Rechnung vom {Rechnungsdatum}\n"
     "\n"
     "{Briefanrede}\n"
     "\n"
     "für die folgenden Leistungen stellen wir Ihnen in Rechnung:\n"
     "{Rechnungspositionen}\n"
     "Zu zahlender Betrag: {Rechnungsbetrag} Euro\n"
     "\n"
     "Bitte überweisen Sie den Betrag innerhalb von 14 Tagen unter Angabe Ihrer Mitgliedsnummer.\n"},
};

// The fields the dictionary offers for letters (KZMASKE), by caption.
bool readLetterFields(const QString &dictionaryFolder, std::map<QString, DictionaryField> &fields, QString *failure)
{
    ddc::DictionaryText dictionary;
    if (!dictionary.load(dictionaryFolder, failure))
        return false;
    for (const ddc::DictionaryArea &area : dictionary.areas()) {
        for (const ddc::RequiredRow &row : area.rows) {
            if (row.table != QLatin1String("FELDER"))
                continue;
            const auto value = [&row](const char *name) {
                for (size_t c = 0; c < row.columns.size(); ++c)
                    if (row.columns[c].name == QLatin1String(name))
                        return row.values.value(qsizetype(c)).trimmed();
                return QString();
            };
            if (value("KZMASKE") != QLatin1String("0") && !value("MASKE").isEmpty())
                fields[value("CAPTION")] = {value("KEY"), value("MASKE")};
        }
    }
    if (fields.empty()) {
        *failure = QStringLiteral("Das Felderverzeichnis in %1 nennt keine Felder für Briefe.").arg(dictionaryFolder);
        return false;
    }
    return true;
}

// The template's text with the dictionary's fields in place of their "{Caption}".
bool writeTemplate(const LetterTemplate &letter, const std::map<QString, DictionaryField> &fields,
                   const QString &folder, QString *failure)
{
    richtext::Document document;
    QTextCursor cursor(&document.body());
    const QString text = QString::fromUtf8(Letterhead) + QString::fromUtf8(letter.text) + QString::fromUtf8(Closing);
    static const QRegularExpression field(QStringLiteral("\\{([^}]+)\\}"));
    qsizetype done = 0;
    for (auto match = field.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        cursor.insertText(text.mid(done, next.capturedStart() - done));
        const auto found = fields.find(next.captured(1));
        if (found == fields.end()) {
            *failure = QStringLiteral("%1: das Feld \"%2\" bietet das Felderverzeichnis nicht an.")
                           .arg(QString::fromLatin1(letter.file), next.captured(1));
            return false;
        }
        document.insertField(cursor, found->second.key, found->second.mask);
        done = next.capturedEnd();
    }
    cursor.insertText(text.mid(done));
    return document.save(QDir(folder).filePath(QString::fromLatin1(letter.file)), failure);
}

} // namespace

int main(int argc, char **argv)
{
    // A build runs without a user session; the font machinery wants a runtime folder of the user's own.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "Aufruf: lettertemplates <Datenwörterbuch> <Textordner>\n";
        return 2;
    }
    std::map<QString, DictionaryField> fields;
    QString failure;
    bool written = readLetterFields(args.at(1), fields, &failure) && QDir().mkpath(args.at(2));
    for (const LetterTemplate &letter : Templates)
        written = written && writeTemplate(letter, fields, args.at(2), &failure);
    if (!written) {
        err << failure << '\n';
        return 1;
    }
    return 0;
}
