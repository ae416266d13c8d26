#pragma once
// What the program sets on every library root before it is initialised: the club's folders, its system database
// and the login, each a text with a getter, a setter and the member that keeps it; and the handing of the twelve
// folders to a database layer object, which the roots do for each layer they make.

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
    KALVERA_TEXT_PROPERTY(LOGIN)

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

} // namespace platform
