#pragma once
// The title of the text editor's own notices.

#include <QString>

namespace texts {

inline const QString EditorTitle = QStringLiteral("Kalvera Textverarbeitung");

} // namespace texts
