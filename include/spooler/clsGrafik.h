#pragma once
// One rule of a content list: a straight line between two points in cm, -1 for the drawing position.

#include "spooler/InhaltsElement.h"

class clsGrafik : public InhaltsElement
{
public:
    Inhaltstyp Typ() const override { return prnGrafik; }

    float X1() const { return m_x1; }
    void setX1(float value) { m_x1 = value; }
    float Y1() const { return m_y1; }
    void setY1(float value) { m_y1 = value; }
    float X2() const { return m_x2; }
    void setX2(float value) { m_x2 = value; }
    float Y2() const { return m_y2; }
    void setY2(float value) { m_y2 = value; }
    // A second rule 50 twips lower.
    bool Doppelt() const { return m_doppelt; }
    void setDoppelt(bool value) { m_doppelt = value; }

private:
    float m_x1 = -1;
    float m_y1 = -1;
    float m_x2 = -1;
    float m_y2 = -1;
    bool m_doppelt = false;
};
