#pragma once
// What the program sets on every library root before it is initialised: the club's folders, its system database
// and the login, each a text with a getter, a setter and the member that keeps it; the club's folder held for the
// session (ClubFolder.h), which the shell gives every root and a root opened alone holds itself; and the handing of
// the twelve folders to a database layer object, which the roots do for each layer they make.

#include "platform/ClubFolder.h"
#include "platform/WinPath.h"

#include <memory>
#include <QFileInfo>
#include <QString>
#include <utility>

#define KALVERA_TEXT_PROPERTY(Name)                                                                                    \
public:                                                                                                                \
    QString Name() const                                                                                               \
    {                                                                                                                  \
        return m_##Name;                                                                                               \
    }                                                                                                                  \
    void set##Name(const QString &value)                                                                               \
    {                                                                                                                  \
        m_##Name = value;                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    QString m_##Name;

#define KALVERA_CLUB_PATHS                                                                                             \
    KALVERA_TEXT_PROPERTY(SystemDatenbank)                                                                             \
    KALVERA_TEXT_PROPERTY(PfadDATEN)                                                                                   \
    KALVERA_TEXT_PROPERTY(PfadPROGRAMM)                                                                                \
    KALVERA_TEXT_PROPERTY(PfadVEREIN)                                                                                  \
    KALVERA_TEXT_PROPERTY(PfadEXPORT)                                                                                  \
    KALVERA_TEXT_PROPERTY(PfadDASI)                                                                                    \
    KALVERA_TEXT_PROPERTY(PfadDTA)                                                                                     \
    KALVERA_TEXT_PROPERTY(PfadTEXTE)                                                                                   \
    KALVERA_TEXT_PROPERTY(PfadFIBU)                                                                                    \
    KALVERA_TEXT_PROPERTY(PfadEXPORT_DATEV)                                                                            \
    KALVERA_TEXT_PROPERTY(PfadEXPORT_FA)                                                                               \
    KALVERA_TEXT_PROPERTY(PfadDASI_FIBU)                                                                               \
    KALVERA_TEXT_PROPERTY(PfadDASI_MV)                                                                                 \
    KALVERA_TEXT_PROPERTY(LOGIN)                                                                                       \
                                                                                                                       \
public:                                                                                                                \
    const std::shared_ptr<const platform::ClubFolder> &HeldClub() const                                                \
    {                                                                                                                  \
        return m_HeldClub;                                                                                             \
    }                                                                                                                  \
    void setHeldClub(std::shared_ptr<const platform::ClubFolder> club)                                                 \
    {                                                                                                                  \
        m_HeldClub = std::move(club);                                                                                  \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::shared_ptr<const platform::ClubFolder> m_HeldClub;

namespace platform {

// The twelve folders of a root (its KALVERA_CLUB_PATHS) given to a database layer object by name.
template <class Root, class Layer> void handClubPaths(const Root &root, Layer &layer)
{
    const std::pair<const char *, QString> paths[] = {{"PfadPROGRAMM", root.PfadPROGRAMM()},
                                                      {"PfadDATEN", root.PfadDATEN()},
                                                      {"PfadVEREIN", root.PfadVEREIN()},
                                                      {"PfadDASI", root.PfadDASI()},
                                                      {"PfadDTA", root.PfadDTA()},
                                                      {"PfadEXPORT", root.PfadEXPORT()},
                                                      {"PfadFIBU", root.PfadFIBU()},
                                                      {"PfadTEXTE", root.PfadTEXTE()},
                                                      {"PfadEXPORT_DATEV", root.PfadEXPORT_DATEV()},
                                                      {"PfadEXPORT_FA", root.PfadEXPORT_FA()},
                                                      {"PfadDASI_FIBU", root.PfadDASI_FIBU()},
                                                      {"PfadDASI_MV", root.PfadDASI_MV()}};
    for (const auto &[name, value] : paths)
        layer.setPfad(QString::fromLatin1(name), value);
}

// The club's folder of the database `database` (the folder it lies in) held by the root `root` for as long as it
// lives: the one it was given, else the one held for the session, else opened now (ClubFolder::open). False, with
// `failure` naming it, when a link lies at the club's name or it cannot be opened.
template <class Root> bool holdClubOfDatabase(Root &root, const QString &database, QString *failure)
{
    if (!root.HeldClub())
        root.setHeldClub(ClubFolder::open(QFileInfo(fromWindowsPath(database)).absolutePath(), failure));
    return root.HeldClub() != nullptr;
}

} // namespace platform
