// Every converter over its fixture files: a dry run writes nothing, a run writes, and a second run duplicates
// nothing.

#include "ConverterFixture.h"

namespace {

// Puts each converter in the table through the same three runs and compares dumps of the database
// between them. The dry run must leave the dump unchanged yet announce what the real run then
// adds, the real run must change it, and a second real run must add nothing. The runs build on one
// another in one database, so their order is part of the test. A new converter joins by a row in
// the table, with a preceding converter where its files need a catalogue.
struct Case
{
    const char *converter;
    const char *folder;
    const char *before; // a converter whose catalogue the files need, run first ("" for none)
    const char *beforeFolder;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.converter;
}

// An empty folder means that the converter reads no fixture files, as with vereinskataloge.
const Case cases[] = {
    {"fremdexport", "fremdexport", "", ""},
    {"beitragstext", "beitragstext", "beitragsliste", "beitragsliste"},
    {"familie", "familie", "", ""},
    {"spartenimport", "spartenimport", "", ""},
    {"beitragsliste", "beitragsliste", "", ""},
    {"vereinskataloge", "", "", ""},
    {"liste86", "liste86", "", ""},
    {"liste122", "liste122", "", ""},
    {"liste31", "liste31", "", ""},
    {"abteilungskuerzel", "abteilungskuerzel", "vereinskataloge", ""},
    {"beitragsbetraege", "beitragsbetraege", "", ""},
    {"spartenspalten", "spartenspalten", "", ""},
    {"wohngebiete", "wohngebiete", "beitragsliste", "beitragsliste"},
    {"rehasport", "rehasport", "", ""},
    {"datenneu", "datenneu", "kurzformat", "leer"},
    {"kurzformat", "kurzformat", "", ""},
    {"abteilungsnamen", "abteilungsnamen", "", ""},
    {"tabellenexport", "tabellenexport", "", ""},
    {"mitgliedtxt", "mitgliedtxt", "", ""},
    {"fussballtennis", "fussballtennis", "", ""},
    {"familienexport", "familienexport", "", ""},
    {"statuscodes", "statuscodes", "", ""},
    {"kommunikationsliste", "kommunikationsliste", "", ""},
    {"zahlernamen", "zahlernamen", "", ""},
};

class ConvertRun : public ConverterFixture, public ::testing::WithParamInterface<Case>
{
};

TEST_P(ConvertRun, DryRunWritesNothingAndASecondRunDuplicatesNothing)
{
    {
        const Case &c = GetParam();
        // Tests the first character, so "" skips the run; a null pointer here would crash.
        if (*c.before)
            convert(QString::fromUtf8(c.before), QString::fromUtf8(c.beforeFolder));
        // Taken after the preceding converter, so its catalogue rows count as the starting state
        // and not as something the dry run wrote.
        const QString empty = dump();
        const converters::ConversionResult dry =
            convert(QString::fromUtf8(c.converter), QString::fromUtf8(c.folder), true);
        EXPECT_FALSE(dry.written);
        EXPECT_FALSE(dry.added.empty()) << "the dry run tells what would be added";
        EXPECT_EQ(difference(empty, dump()), "") << "the dry run wrote";

        const converters::ConversionResult first = convert(QString::fromUtf8(c.converter), QString::fromUtf8(c.folder));
        EXPECT_TRUE(first.written) << first.log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(first.added, dry.added) << "the dry run told what the run did";
        // Without a folder there are no lines that could be refused.
        if (*c.folder) {
            EXPECT_GE(first.log.count(converters::ConversionLog::Kind::Refused), 1) << "each fixture has a bad line";
        }
        const QString converted = dump();
        // Guards the last comparison: if the first run stored nothing, a second run that adds
        // nothing would prove nothing.
        EXPECT_NE(converted, empty) << first.log.lines().join(QLatin1Char('\n')).toStdString();

        const converters::ConversionResult second =
            convert(QString::fromUtf8(c.converter), QString::fromUtf8(c.folder));
        EXPECT_TRUE(second.added.empty()) << second.log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(difference(converted, dump()), "") << second.log.lines().join(QLatin1Char('\n')).toStdString();
    }
}

// The converter's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and may stand in the table once.
INSTANTIATE_TEST_SUITE_P(ConvertEveryConverter, ConvertRun, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.converter); });

} // namespace
