#pragma once
// A section heading: a caption followed by an engraved double line to the right edge. It is a labelled field
// without an input: its caption shows, hides and turns bold as a field's does.

#include "controls/basisLabelledField.h"

class QFrame;

class basisLINE : public basisLabelledField
{

public:
    explicit basisLINE(QWidget *parent = nullptr);

protected:
    void layoutField() override;

private:
    QFrame *m_lineTop;
    QFrame *m_lineBottom;
};
