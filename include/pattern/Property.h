#pragma once
// A property of a table class by its name in the column list and its column, as the class's `Prop` constants give
// it: screens name the properties they bind through these, so that a misspelt name does not compile. A value that
// no column holds (one a screen reads and writes through an accessor) is declared once by its name alone.

namespace pattern {

class Property
{
public:
    constexpr explicit Property(const char *name, int column = -1) : m_name(name), m_column(column) {}

    constexpr const char *name() const { return m_name; }
    // The column in the class's layout; -1 for a value that no column holds.
    constexpr int column() const { return m_column; }

private:
    const char *m_name;
    int m_column;
};

} // namespace pattern

// The class's properties as constants, one per column: `struct Prop { CLSPLZ_COLUMNS(PATTERN_COLUMN_PROPERTY) };`.
#define PATTERN_COLUMN_PROPERTY(Prop, Col, Type, Getter, ...)                                                          \
    static constexpr pattern::Property Prop{#Prop, Col_##Prop};
