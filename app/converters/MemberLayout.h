#pragma once
// A member file's layout as a declaration: how the file is read, which field fills which property of the member,
// which fields are communication texts, which hold the main-club entry and exit, and the few rules of its own
// before and after the member is saved. convertMembers does what every layout shares: one new member per line,
// found again instead of created twice, saved with its main-club membership, then its communication entries.

#include "ConversionRun.h"
#include "ConverterFile.h"
#include "ConverterRegistry.h"
#include "MemberSteps.h"

#include <functional>
#include <optional>
#include <QString>
#include <vector>

class clsABTEILUNGENItem;
class clsADRESSENItem;

namespace converters {

// The fields of the main-club membership: the entry by the entry-date rule (today without a date), the exit by the
// membership-state rule (a date makes the membership passive). 0: the layout has no such field.
struct MainClubFields
{
    int entry = 0;
    int exit = 0;
};

struct MemberLayout
{
    Reading reading = Reading::WholeFile;
    bool header = false;     // the first line names the fields
    bool trimFields = false; // every field is taken without blanks around it
    // The number a new member gets when the layout gives none: -2 the next higher one, 0 none (a field of
    // `fields` sets it).
    double memberNumber = 0;
    // A member whose number a current member of other names holds is refused, or renumbered.
    Line::TakenNumber takenNumber = Line::TakenNumber::Refuse;
    std::vector<FieldTarget> fields;
    std::vector<CommunicationField> communication;
    std::optional<MainClubFields> mainClub;
    // The layout's own rules before the member is saved (salutation, bank, payer, dues keys saved with it); `main`
    // is null without a main-club membership. A rule that refuses or skips the line ends it.
    std::function<void(Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main)> beforeSave;
    // The layout's own rules after the member and its communication entries are saved.
    std::function<void(Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main)> afterSave;
};

// Converts every line of the file into a new member by the layout.
void convertMembers(ConversionRun &run, const QString &path, const MemberLayout &layout);

// A converter of one member file by the layout; `catalogues`, when given, seeds the club's catalogues first. The
// layout must outlive the definition.
ConverterDefinition memberFileConverter(const QString &name, const QString &description, const QString &file,
                                        const MemberLayout &layout,
                                        const std::function<void(ConversionRun &run)> &catalogues = nullptr);

} // namespace converters
