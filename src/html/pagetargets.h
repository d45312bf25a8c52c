#pragma once
#include <QString>
#include <QStringList>

namespace qv {

// The names a link's "#name" can reach in a page, in the page's order: the name of an A
// element and the id of any element. Markup inside comments, scripts and style sheets is not
// part of the page, so what it names is no target.
QStringList targetNames(const QString &pageText);

// Whether the page offers the target a link's "#name" asks for.
bool hasTarget(const QString &pageText, const QString &name);
// The same for a page whose targetNames are known.
bool hasTarget(const QStringList &targets, const QString &name);

}  // namespace qv
