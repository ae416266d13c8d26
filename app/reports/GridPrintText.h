#pragma once
// The header and footer texts of a grid printout with their placeholders, and the program's current member that
// two of them print.

#include <memory>
#include <QDateTime>
#include <QString>

class clsADRESSENItem;

namespace reports {

// The member the address list or the member record shows last; none before either has been used. Held weakly: a
// member that its screen let go is none.
void setCurrentMember(const std::shared_ptr<clsADRESSENItem> &member);
std::shared_ptr<clsADRESSENItem> currentMember();

// The placeholders filled for one page: {HEUTE} (dd.mm.yyyy), {UHRZEIT} (hh:mm:ss), {SEITE}, {MAXSEITE},
// {SEITEXY} ("Seite 3 von 12"), {MITGL_NR} and {MITGLIEDSNAME} ("[7] Anna Berger") of the current member, empty
// without one. Matching is exact; the left header alone also takes {HEUTE} written in any case.
QString fillGridPlaceholders(const QString &text, int page, int pages, const QDateTime &now,
                             bool todayInAnyCase = false);

} // namespace reports
