#pragma once
// A list of members as a screen would show them in the data grid: the screen's columns and its row request,
// which counts how often the grid asks for a row.

#include "platform/DataGridModel.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <vector>

struct Member
{
    QString name;
    QString town;
    QString amount; // as a screen shows it, with the currency
    QDate entry;
    bool payer = false;
};

inline std::vector<Member> makeMembers(int count)
{
    static const char *const names[] = {"Zander", "Müller", "Öztürk", "Abel", "Ärmel", "bauer", "Bäcker", "Weiß"};
    static const char *const towns[] = {"Köln", "Aachen", "Düsseldorf", "Essen", "Bonn"};
    std::vector<Member> members;
    members.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Steps that share no factor with the list lengths spread the values over the items.
        Member m;
        m.name = QString::fromUtf8(names[(i * 5) % 8]) + QString::number((i * 7919) % 1000);
        m.town = QString::fromUtf8(towns[(i * 3) % 5]);
        m.amount = QString::number((i * 37) % 2000) + QStringLiteral(",50 €");
        m.entry = QDate(2000, 1, 1).addDays((i * 97) % 9000);
        m.payer = i % 3 == 0;
        members.push_back(m);
    }
    return members;
}

inline void addMemberColumns(platform::DataGridModel &model)
{
    using platform::DataGridSortType;
    model.AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    model.AddColumn(QStringLiteral("Name"), QStringLiteral("Name"));
    model.AddColumn(QStringLiteral("Ort"), QStringLiteral("Ort"));
    model.AddColumn(QStringLiteral("Betrag"), QStringLiteral("Betrag")).setSortType(DataGridSortType::Numeric);
    model.AddColumn(QStringLiteral("Eintritt"), QStringLiteral("Eintritt")).setSortType(DataGridSortType::Date);
    auto &payer = model.AddColumn(QStringLiteral("Zahler"), QStringLiteral("Zahler"));
    payer.setColumnType(platform::DataGridColumnType::CheckBox);
    payer.setSortType(DataGridSortType::Numeric);
}

// Fills row i from member i, as the screens fill rows from their collection's item i.
template <class Grid> void showMembers(Grid &grid, const std::vector<Member> &members, int *requests = nullptr)
{
    QObject::connect(&grid, &Grid::UnboundReadData, &grid,
                     [&members, requests](int row, platform::DataGridRowValues &values) {
                         if (requests)
                             ++*requests;
                         const Member &m = members[size_t(row - 1)];
                         values.setValue(QStringLiteral("name"), m.name); // keys are found without regard to case
                         values.setValue(QStringLiteral("Ort"), m.town);
                         values.setValue(QStringLiteral("Betrag"), m.amount);
                         values.setValue(QStringLiteral("Eintritt"), m.entry);
                         values.setValue(QStringLiteral("Zahler"), m.payer);
                     });
}
