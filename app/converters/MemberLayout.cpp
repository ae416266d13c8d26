/*
 * Carries a member file into the club along its declared layout. For each line convertMembers
 * builds a member, fills its fields, adds the main-club membership, runs the layout's own rules
 * and saves; communication entries and the later rules follow once that save has succeeded. A
 * layout that renumbers has its file read twice, first just for the numbers it gives.
 */
#include "MemberLayout.h"

#include "ConversionRun.h"
#include "FieldRules.h"

#include "tavoro/members/clsABTEILUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <algorithm>
#include <set>

namespace converters {

namespace {

// The member numbers the layout's file gives, so that a renumbered member takes none of them.
std::set<double> numbersOfFile(ConversionRun &run, const QString &path, const MemberLayout &layout)
{
    std::set<double> numbers;
    // Compares the text, since the property names are plain char pointers; the first matching
    // field counts.
    const auto target = std::find_if(layout.fields.begin(), layout.fields.end(), [](const FieldTarget &field) {
        return QLatin1String(field.property) == QLatin1String("MITGL_NR");
    });
    if (target == layout.fields.end())
        return numbers;
    SourceFile file(path, layout.reading, run.charset());
    file.forEachLine([&](const SourceLine &line) {
        QString text = line.text;
        numbers.insert(numericValue(Feld(target->field, text)));
    });
    return numbers;
}

} // namespace

void convertMembers(ConversionRun &run, const QString &path, const MemberLayout &layout)
{
    // Needed before the first line is converted: a number given on the last line must already be
    // known when an earlier member is renumbered.
    if (layout.takenNumber == Line::TakenNumber::Renumber)
        run.setNumbersOfFile(numbersOfFile(run, path, layout));
    run.convert(path, layout.reading, layout.header, [&layout](Line &line) {
        if (layout.trimFields)
            line.trimFields();
        const auto member = line.newMember();
        // Set ahead of takeFields, so that a MITGL_NR field of the layout replaces it.
        if (layout.memberNumber != 0)
            member->setMITGL_NR(layout.memberNumber);
        takeFields(line, *member, layout.fields);
        // Taken before saveMember, which may renumber, so that the file's own number is the one
        // payer lookups find.
        line.givesNumber(member->MITGL_NR());
        std::shared_ptr<clsABTEILUNGENItem> main;
        if (layout.mainClub) {
            const MainClubFields &fields = *layout.mainClub;
            main = addMembership(line, *member, 0, entryDate(fields.entry > 0 ? line.field(fields.entry) : QString()),
                                 fields.exit > 0 ? anyDate(line.field(fields.exit)) : std::nullopt);
        }
        // The main-club membership is still unsaved here, so changes a rule makes to it are stored
        // together with the member.
        if (layout.beforeSave && line.stands())
            layout.beforeSave(line, *member, main.get());
        if (!line.saveMember(*member, layout.takenNumber))
            return;
        addCommunications(line, *member, layout.communication);
        if (layout.afterSave && line.stands())
            layout.afterSave(line, *member, main.get());
    });
}

ConverterDefinition memberFileConverter(const QString &name, const QString &description, const QString &file,
                                        const MemberLayout &layout,
                                        const std::function<void(ConversionRun &run)> &catalogues)
{
    return {name, description, {file}, [file, &layout, catalogues](ConversionRun &run, const QDir &folder) {
                if (catalogues)
                    catalogues(run);
                convertMembers(run, fileIn(folder, file), layout);
            }};
}

} // namespace converters
