#pragma once
// A section heading: a caption followed by an engraved double line to the right edge.

#include <QWidget>

class QFrame;
class QLabel;

class basisLINE : public QWidget
{

public:
    explicit basisLINE(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLine();

    QLabel *m_lblBeschriftung;
    QFrame *m_lineTop;
    QFrame *m_lineBottom;
};
