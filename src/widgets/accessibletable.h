#pragma once

#include <QAccessibleInterface>
#include <QString>

// The accessibility interfaces of the table views: each cell and header a child of the table,
// numbered as the views number them, and the cell being edited with the editor as its child.
namespace AccessibleTable {

// The interface for a table view, or for a table view's viewport (the cell being edited); null
// for any other object.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object);

} // namespace AccessibleTable
