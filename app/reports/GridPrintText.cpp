/*
 * Fills the placeholders in a grid printout's header and footer texts. The member values come from
 * a member remembered for the whole process, so setCurrentMember has to run before the texts are
 * filled.
 */
#include "GridPrintText.h"

#include "ReportFrame.h"

#include "platform/BasicConversions.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace reports {

namespace {

std::weak_ptr<clsADRESSENItem> &gridPrintCurrentMember()
{
    // Weak, so remembering a member does not keep it alive; once its last owner is gone,
    // currentMember returns null and the member placeholders become empty.
    static std::weak_ptr<clsADRESSENItem> member;
    return member;
}

} // namespace

void setCurrentMember(const std::shared_ptr<clsADRESSENItem> &member)
{
    gridPrintCurrentMember() = member;
}

std::shared_ptr<clsADRESSENItem> currentMember()
{
    return gridPrintCurrentMember().lock();
}

QString fillGridPlaceholders(const QString &text, int page, int pages, const QDateTime &now, bool todayInAnyCase)
{
    const auto member = currentMember();
    const QString number = member ? QString::number(member->MITGL_NR()) : QString();
    const QString name = member ? QLatin1Char('[') + number + QStringLiteral("] ") + member->FullName() : QString();
    QString filled = text;
    filled.replace(QStringLiteral("{HEUTE}"), conv::Format(now, QStringLiteral("dd.mm.yyyy")),
                   todayInAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    filled.replace(QStringLiteral("{UHRZEIT}"), conv::Format(now, QStringLiteral("hh:nn:ss")));
    // The closing brace is part of the pattern, so {SEITE} leaves {SEITEXY} untouched for its own
    // replacement.
    filled.replace(QStringLiteral("{SEITE}"), QString::number(page));
    filled.replace(QStringLiteral("{MAXSEITE}"), QString::number(pages));
    filled.replace(QStringLiteral("{SEITEXY}"), QStringLiteral("Seite %1 von %2").arg(page).arg(pages));
    filled.replace(QStringLiteral("{MITGL_NR}"), number);
    filled.replace(QStringLiteral("{MITGLIEDSNAME}"), name);
    return filled;
}

} // namespace reports
