#pragma once
// A list of members as a screen would show them in the data grid: the screen's columns and its row request,
// which counts how often the grid asks for a row, or a source over them.

#include "platform/DataGridModel.h"

#include <algorithm>
#include <numeric>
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

// The same members as a source the grid reads itself, with the fields of the member columns. It counts the rows it
// hands out and the read-aheads it is asked for, and, when made so, sorts itself by one field: as a statement
// re-runs with another ORDER BY.
class MemberSource : public platform::ObjectRowSource<Member>
{
public:
    explicit MemberSource(std::vector<Member> members, bool sortsItself = false)
        : ObjectRowSource([this] { return int(m_members.size()); },
                          [this](int row) {
                              // The members stay where they are; the source only hands out where they are.
                              return std::shared_ptr<Member>(std::shared_ptr<Member>(),
                                                             &m_members[size_t(m_order[size_t(row - 1)])]);
                          }),
          m_members(std::move(members)), m_sortsItself(sortsItself)
    {
        m_order.resize(m_members.size());
        std::iota(m_order.begin(), m_order.end(), 0);
        addField(QStringLiteral("Name"), &Member::name)
            .addField(QStringLiteral("Ort"), &Member::town)
            .addField(QStringLiteral("Betrag"), &Member::amount)
            .addField(QStringLiteral("Eintritt"), &Member::entry)
            .addField(QStringLiteral("Zahler"), &Member::payer);
    }

    void ReadRow(int row, const std::vector<int> &fields, QVariant *values) const override
    {
        ++rowsRead;
        ObjectRowSource::ReadRow(row, fields, values);
    }
    void ReadAhead(int first, int last) const override { readAheads.emplace_back(first, last); }
    bool SortRows(const std::vector<platform::RowSourceSortKey> &keys) override
    {
        if (!m_sortsItself)
            return false;
        sortRequests.push_back(keys);
        // With the members in their own order, row i + 1 shows member i.
        std::iota(m_order.begin(), m_order.end(), 0);
        std::vector<QStringList> values(m_members.size());
        for (size_t member = 0; member < m_members.size(); ++member) {
            for (const platform::RowSourceSortKey &key : keys)
                values[member] << Value(int(member) + 1, key.field).toString();
        }
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const QString &x = values[size_t(a)][qsizetype(k)];
                const QString &y = values[size_t(b)][qsizetype(k)];
                if (x != y)
                    return keys[k].order == Qt::AscendingOrder ? x < y : x > y;
            }
            return false;
        });
        return true;
    }

    const std::vector<Member> &members() const { return m_members; }
    // The member a row shows now.
    const Member &memberOfRow(int row) const { return m_members[size_t(m_order[size_t(row - 1)])]; }

    mutable int rowsRead = 0;
    mutable std::vector<std::pair<int, int>> readAheads;
    std::vector<std::vector<platform::RowSourceSortKey>> sortRequests;

private:
    std::vector<Member> m_members;
    std::vector<int> m_order; // row - 1 -> member
    bool m_sortsItself;
};
