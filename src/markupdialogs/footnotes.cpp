/*
 * Builds the HTML for a numbered footnote pair. footnoteMarkers picks the wrapping markers and the
 * anchor element for a style, and crossLink nests two anchors inside those markers: one named as a
 * jump target, one linking to the other end. footnoteReference and footnoteEntry call crossLink
 * with "fn" and "fnref" swapped, so reference N and entry N link to each other.
 */
#include "markupdialogs/footnotes.h"

namespace qv {

FootnoteMarkers footnoteMarkers(FootnoteStyle style, bool lowerCase) {
  FootnoteMarkers m;
  m.anchor = lowerCase ? QStringLiteral("a") : QStringLiteral("A");
  // The lambda sets both open and close in m, so the tags always match in case; the Brackets style
  // never calls it and writes its own plain markers.
  const auto element = [&](const char *name) {
    const QString n = lowerCase ? QString::fromLatin1(name).toLower() : QString::fromLatin1(name);
    m.open = QLatin1Char('<') + n + QLatin1Char('>');
    m.close = QStringLiteral("</") + n + QLatin1Char('>');
  };
  switch (style) {
    case FootnoteStyle::Superscript:
      element("SUP");
      break;
    case FootnoteStyle::Subscript:
      element("SUB");
      break;
    case FootnoteStyle::Brackets:
      m.open = QStringLiteral("[ ");
      m.close = QStringLiteral(" ]");
      break;
  }
  return m;
}

namespace {
// Example: with the upper-case superscript markers, name "fn", href "fnref" and number "3", the
// result is <SUP><A name="fn3"><A href="#fnref3">3</A></A></SUP>.
QString crossLink(const FootnoteMarkers &m, const QString &name, const QString &href, const QString &number) {
  return m.open + QLatin1Char('<') + m.anchor + QStringLiteral(" name=\"") + name + number +
         QStringLiteral("\">") + QLatin1Char('<') + m.anchor + QStringLiteral(" href=\"#") + href + number +
         QStringLiteral("\">") + number + QStringLiteral("</") + m.anchor + QStringLiteral("></") + m.anchor +
         QLatin1Char('>') + m.close;
}
}  // namespace

QString footnoteReference(const FootnoteMarkers &m, const QString &number) {
  return crossLink(m, QStringLiteral("fn"), QStringLiteral("fnref"), number);
}

QString footnoteEntry(const FootnoteMarkers &m, const QString &number, const QString &text) {
  return crossLink(m, QStringLiteral("fnref"), QStringLiteral("fn"), number) + QLatin1Char(' ') + text;
}

}  // namespace qv
