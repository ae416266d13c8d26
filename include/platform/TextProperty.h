#pragma once
// A text the program sets on a library root before it is initialised (a folder, the login): a getter, a setter
// and the member that keeps it.

#include <QString>

#define KALVERA_TEXT_PROPERTY(Name)                                                                                    \
public:                                                                                                                \
    QString Name() const { return m_##Name; }                                                                          \
    void set##Name(const QString &value) { m_##Name = value; }                                                         \
                                                                                                                       \
private:                                                                                                               \
    QString m_##Name;
