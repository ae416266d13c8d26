#include "MemberLayout.h"

#include "ConversionRun.h"
#include "FieldRules.h"

#include "tavoro/members/clsABTEILUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace converters {

void convertMembers(ConversionRun &run, const QString &path, const MemberLayout &layout)
{
    run.convert(path, layout.reading, layout.header, [&layout](Line &line) {
        if (layout.trimFields)
            line.trimFields();
        const auto member = line.newMember();
        if (layout.memberNumber != 0)
            member->setMITGL_NR(layout.memberNumber);
        takeFields(line, *member, layout.fields);
        std::shared_ptr<clsABTEILUNGENItem> main;
        if (layout.mainClub) {
            const MainClubFields &fields = *layout.mainClub;
            main = addMembership(line, *member, 0, entryDate(fields.entry > 0 ? line.field(fields.entry) : QString()),
                                 fields.exit > 0 ? anyDate(line.field(fields.exit)) : std::nullopt);
        }
        if (layout.beforeSave && line.stands())
            layout.beforeSave(line, *member, main.get());
        if (!line.saveMember(*member))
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
