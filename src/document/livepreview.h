#pragma once
#include <QObject>
#include <QPointF>
#include <QString>
#include <QUrl>

#include "document/livepreviewschedule.h"

class QSplitter;

namespace qv {

class DocumentHost;
class frmDocument;
class webDoc;

// The rendered page beside the source of one document window, while the program's switch is
// on: the source and a page view of its own in a splitter, the page rendered from the text
// (never from a file beside it) as typing pauses, keeping its scroll position. Off in the
// large-file view and while the window's preview tab is in front.
class LivePreview : public QObject {
  Q_OBJECT
 public:
  LivePreview(frmDocument &document, DocumentHost *host);
  ~LivePreview() override;

  // Source and page side by side: the document lays it out where its editor goes.
  QSplitter *area() const { return m_area; }
  webDoc *pageView() const { return m_page; }
  bool isShown() const;
  LivePreviewSchedule &schedule() { return m_schedule; }
  // Renders that ended with the page shown.
  int rendersShown() const { return m_shown; }

  // Shows or hides the page as the switch, the document's view and its tab say now.
  void apply();

 private:
  bool wanted() const;
  bool textWaits() const;
  void render(int number);
  void onLoadEnded(bool ok);
  QUrl baseUrl() const;
  // A page too long to hand over inline, written to the profile's temporary folder; "" when
  // it could not be written.
  QString writeLongPage(const QString &html, const QUrl &base);

  frmDocument &m_doc;
  DocumentHost *m_host = nullptr;
  QSplitter *m_area = nullptr;
  webDoc *m_page = nullptr;
  LivePreviewSchedule m_schedule;
  int m_rendering = 0;
  int m_shown = 0;
  bool m_sized = false;
  // Where the page was scrolled to before the render, given back to the rendered page. A
  // page just scrolled there may not have reported it yet when the next render starts.
  QPointF m_scroll;
  bool m_restoring = false;
  QString m_longPage;
};

}  // namespace qv
