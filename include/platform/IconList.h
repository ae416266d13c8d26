#pragma once
// A list of entries shown as large icons with a caption and a tool tip under them (the applets of the system control
// panel), filled from a row source: caption, icon and tool tip are fields of the source's rows, the icon a number of
// the list's pictures (counted from 1). Entry i (from 0) shows row i + 1, in the source's order.

#include "platform/RowSource.h"

#include "platform/CallSite.h"
#include <memory>
#include <QIcon>
#include <QList>
#include <QListWidget>

namespace platform {

class IconList : public QListWidget
{
public:
    // The fields of the source each entry shows; an empty name shows nothing of that kind.
    struct Fields
    {
        QString caption;
        QString icon;
        QString toolTip;
    };

    explicit IconList(QWidget *parent = nullptr);

    // The pictures that the icon field's numbers name (counted from 1); a number outside the list shows no icon.
    void setImages(const QList<QIcon> &images);
    QIcon Image(int number) const;

    // Shows the source's rows; nullptr empties the list. False when the source lacks a field named in Fields (that
    // field shows nothing); the grids' map observer is told so with the caller's place.
    bool setSource(std::shared_ptr<RowSource> source, const Fields &fields, CallSite where = CallSite::here());
    const std::shared_ptr<RowSource> &Source() const { return m_source; }
    // Asks the source to read again and shows what it holds now.
    void Refetch();

private:
    void fill();
    void fitGridToCaptions();

    QList<QIcon> m_images;
    std::shared_ptr<RowSource> m_source;
    std::vector<int> m_fields; // caption, icon, tool tip; -1 for none
};

} // namespace platform
