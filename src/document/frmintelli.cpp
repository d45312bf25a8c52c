#include "document/frmintelli.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "controls/popupplacement.h"
#include "controls/twips.h"
#include "core/helpers.h"
#include "core/settingkeys.h"
#include "document/completionrules.h"
#include "html/insertionrules.h"

namespace qv {

namespace {
QPointer<frmIntelli> g_list;
// Room for a few entries and their tags, whatever the settings say.
constexpr long kLeastWidthTwips = 1500;
constexpr int kLeastRows = 3;
// A popup of its window: placed by the program even where the window system places top-level
// windows itself, shown without taking the activation, and gone with its window.
constexpr Qt::WindowFlags kPopupFlags = Qt::ToolTip | Qt::FramelessWindowHint;
}  // namespace

frmIntelli &frmIntelli::forWindowOf(QWidget *owner) {
  if (!g_list) g_list = new frmIntelli(owner->window());
  g_list->moveToWindowOf(owner);
  return *g_list;
}

frmIntelli *frmIntelli::existing() { return g_list.data(); }

frmIntelli::frmIntelli(QWidget *window) : QWidget(window, kPopupFlags), m_list(new QListWidget(this)) {
  setObjectName(QStringLiteral("frmIntelli"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list);
  m_list->setObjectName(QStringLiteral("lvIntelliSense"));
  m_list->setAccessibleName(QStringLiteral("Tags"));
  m_list->setFocusPolicy(Qt::NoFocus);
  m_list->setUniformItemSizes(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // The column takes the width of the widest entry; the list scrolls sideways to it.
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_list->setTextElideMode(Qt::ElideNone);

  m_entries = ReadTagList(TagListFile(QStringLiteral("tags.txt")), &m_found);
  for (const QString &entry : m_entries) {
    auto *item = new QListWidgetItem(entry, m_list);
    if (!m_found) item->setFlags(Qt::ItemIsEnabled);
  }
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
    if (!(item->flags() & Qt::ItemIsSelectable) || !m_activate) return;
    const auto activate = m_activate;
    activate();
  });

  m_storedWidth = keys::CompletionListWidth.number();
  m_storedHeight = keys::CompletionListHeight.number();
}

frmIntelli::~frmIntelli() = default;

void frmIntelli::moveToWindowOf(QWidget *owner) {
  QWidget *window = owner->window();
  if (parentWidget() == window) return;
  hide();
  setParent(window, kPopupFlags);
  setAttribute(Qt::WA_ShowWithoutActivating);
}

bool frmIntelli::FindString(const QString &text) {
  m_findText = text;
  const int row = m_found ? FindComboItem(m_entries, text) : -1;
  if (row < 0) {
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    return false;
  }
  m_list->setCurrentRow(row);
  m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtTop);
  return true;
}

QString frmIntelli::selectedEntry() const {
  const QList<QListWidgetItem *> selected = m_list->selectedItems();
  if (selected.isEmpty() || !(selected.constFirst()->flags() & Qt::ItemIsSelectable)) return QString();
  return selected.constFirst()->text();
}

void frmIntelli::moveSelection(int rows) {
  if (!hasEntries()) return;
  const int from =
      m_list->selectedItems().isEmpty() ? (rows > 0 ? -1 : m_list->count()) : m_list->currentRow();
  const int row = qBound(0, from + rows, m_list->count() - 1);
  m_list->setCurrentRow(row);
  m_list->scrollToItem(m_list->item(row));
}

int frmIntelli::pageRows() const {
  const int row = qMax(1, m_list->sizeHintForRow(0));
  return qMax(1, m_list->viewport()->height() / row - 1);
}

QSize frmIntelli::listSize(const QRect &screen) {
  const int row = qMax(1, m_list->sizeHintForRow(0));
  const int frame = 2 * m_list->frameWidth();
  const QSize least(TwipsToPixels(kLeastWidthTwips), kLeastRows * row + frame);
  const QSize stored(TwipsToPixels(m_storedWidth), TwipsToPixels(m_storedHeight));
  const QSize size = ClampPopupSize(stored, least, screen);
  if (size != stored) {
    // A size the list could not take is mended where it is kept.
    m_storedWidth = PixelsToTwips(size.width());
    m_storedHeight = PixelsToTwips(size.height());
    keys::CompletionListWidth.write(QString::number(m_storedWidth));
    keys::CompletionListHeight.write(QString::number(m_storedHeight));
  }
  // Whole rows only: a row cut in half at the bottom reads as a different entry.
  const int rows = qMax(kLeastRows, (size.height() - frame) / row);
  return QSize(size.width(), rows * row + frame);
}

void frmIntelli::showBeside(QWidget *owner, const QRect &caretLine, std::function<void()> activate) {
  moveToWindowOf(owner);
  m_owner = owner;
  m_activate = std::move(activate);
  const QRect screen = ScreenAreaAt(caretLine.topLeft(), owner);
  const QSize size = listSize(screen);
  resize(size);
  move(PlaceBesideLine(size, caretLine, screen));
  if (!isVisible()) show();
  raise();
}

void frmIntelli::hideFor(const QObject *owner) {
  if (m_owner == owner) hide();
}

void frmIntelli::hideEvent(QHideEvent *event) {
  // However it went (its window closed it, or hid with it), no editor shows it any more.
  QWidget::hideEvent(event);
  m_owner = nullptr;
  m_activate = nullptr;
}

}  // namespace qv
