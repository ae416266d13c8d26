#pragma once
// What the mass data maintenance needs of a stored selection: the address keys of the members it finds. The
// selection item implements it.

#include <QString>

class MemberSelection
{
public:
    virtual ~MemberSelection() = default;

    // Evaluates the selection: the ADR_INR of the members it finds, joined by ","; "" when it finds none.
    virtual QString ADR_INRListe() = 0;
};
