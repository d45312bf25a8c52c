/*
 * Other programs' widget trees are read over the AT-SPI accessibility bus with Qt D-Bus for
 * end-to-end tests. connect asks the session bus for the accessibility bus address and opens a
 * named connection, which every later call uses. applicationOf maps a process id to that program's
 * bus name. windows reads its tree level by level into Widget values, which find, findAll, shows
 * and outline then search or print. The remaining methods send one call to a single widget's
 * service and path. Each waits for its answer, up to kCallMs.
 */
#include "atspi.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QRegularExpression>

namespace qve2e {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// A program that does not answer within this time is stuck; a journey step waits longer.
constexpr int kCallMs = 5000;

// Bits of the state set the tree reports for each object.
enum State { Active = 1, Enabled = 8, Focused = 12, Showing = 25 };
// The bit sits in word state / 32 at position state % 32. Showing, 25, is bit 25 of word 0. A list
// too short to hold the word reads as "not set".
bool hasState(const QList<uint> &words, State state) {
  return words.size() > state / 32 && (words.at(state / 32) & (1u << (state % 32)));
}

// A bus name and object path together name one accessible object.
struct Ref {
  QString service;
  QString path;
};

// The calls of one object's facts, all in flight at once.
struct PendingFacts {
  Ref ref;
  QDBusPendingCall role, state, name;
};

// Any role name containing "button" counts.
bool isButton(const QString &role) { return role.contains(QLatin1String("button")); }

// This decides whether to read a widget's children below the window level. Windows stops at the
// windows themselves. MenuBar follows menu roles only. Everything enters all but item views. Rows
// enters item views as well.
bool enters(const Widget &widget, AccessibilityBus::Depth depth) {
  static const QStringList itemViews{QStringLiteral("tree"), QStringLiteral("tree table"),
                                     QStringLiteral("list"), QStringLiteral("table")};
  static const QStringList menus{QStringLiteral("menu bar"), QStringLiteral("menu"),
                                 QStringLiteral("menu item"), QStringLiteral("popup menu")};
  switch (depth) {
    case AccessibilityBus::Depth::Windows:
      return false;
    case AccessibilityBus::Depth::MenuBar:
      return menus.contains(widget.role);
    case AccessibilityBus::Depth::Everything:
      return !itemViews.contains(widget.role);
    case AccessibilityBus::Depth::Rows:
      return true;
  }
  return false;
}

QDBusPendingCall call(const QDBusConnection &bus, const Ref &ref, const QString &interface,
                      const QString &method, const QVariantList &args = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall(ref.service, ref.path, interface, method);
  message.setArguments(args);
  // The call is sent without waiting. kCallMs bounds how long a later wait for its reply can take.
  return bus.asyncCall(message, kCallMs);
}

QDBusPendingCall property(const QDBusConnection &bus, const Ref &ref, const QString &name) {
  // A property is read through Properties.Get on the Accessible interface, so the reply arrives
  // wrapped in a variant.
  return call(bus, ref, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
              {kAccessible, name});
}

QVariant firstArgument(QDBusPendingCall &pending) {
  // This blocks until the reply or the timeout. An error, a timeout or an empty reply gives an
  // invalid QVariant, which callers turn into "", an empty list or an empty rect.
  pending.waitForFinished();
  const QDBusMessage reply = pending.reply();
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().constFirst();
}

QString text(QDBusPendingCall &pending) {
  const QVariant value = firstArgument(pending);
  // Property replies come wrapped in QDBusVariant and method replies as plain strings, so both
  // forms are accepted.
  return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant().toString()
                                          : value.toString();
}

QList<Ref> refs(QDBusPendingCall &pending) {
  QList<Ref> out;
  const QVariant value = firstArgument(pending);
  if (!value.canConvert<QDBusArgument>()) return out;
  const auto argument = value.value<QDBusArgument>();
  // The reply is an array of (bus name, object path) structures, one per child.
  argument.beginArray();
  while (!argument.atEnd()) {
    Ref ref;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> ref.service >> path;
    argument.endStructure();
    ref.path = path.path();
    out << ref;
  }
  argument.endArray();
  return out;
}

QList<uint> words(QDBusPendingCall &pending) {
  const QVariant value = firstArgument(pending);
  QList<uint> out;
  // The state words may still be marshalled as a QDBusArgument or may already be a list of uint,
  // so both forms are read.
  if (value.canConvert<QDBusArgument>())
    value.value<QDBusArgument>() >> out;
  else
    out = value.value<QList<uint>>();
  return out;
}

QRect rect(QDBusPendingCall &pending) {
  const QVariant value = firstArgument(pending);
  if (!value.canConvert<QDBusArgument>()) return {};
  const auto argument = value.value<QDBusArgument>();
  int x = 0, y = 0, width = 0, height = 0;
  // The extents arrive as one structure of x, y, width and height.
  argument.beginStructure();
  argument >> x >> y >> width >> height;
  argument.endStructure();
  return QRect(x, y, width, height);
}

// Reads the objects below these, one level of the tree at a time: every call of a level is
// sent before the first answer is awaited, so a deep window costs a few round trips, not
// one per object. The children are asked for only where the read goes on (Qt complains
// when asked for the rows of an empty table), the tool tip only of buttons. The first
// level (the program's root, which never shows) is always entered.
void readLevels(const QDBusConnection &bus, QList<std::pair<Ref, Widget *>> level,
                AccessibilityBus::Depth depth) {
  // index 0 is the program's root and index 1 its windows.
  for (int index = 0; !level.isEmpty(); ++index) {
    QList<PendingFacts> pending;
    // All three calls for every object of the level are sent before any answer is awaited.
    for (const auto &[ref, widget] : level) {
      pending << PendingFacts{ref, call(bus, ref, kAccessible, QStringLiteral("GetRoleName")),
                              call(bus, ref, kAccessible, QStringLiteral("GetState")),
                              property(bus, ref, QStringLiteral("Name"))};
    }
    QList<std::pair<QDBusPendingCall, Widget *>> tips;
    QList<std::pair<QDBusPendingCall, Widget *>> parents;
    for (int i = 0; i < pending.size(); ++i) {
      PendingFacts &facts = pending[i];
      Widget &widget = *level.at(i).second;
      widget.service = facts.ref.service;
      widget.path = facts.ref.path;
      widget.role = text(facts.role);
      const QList<uint> state = words(facts.state);
      widget.showing = hasState(state, Showing);
      widget.enabled = hasState(state, Enabled);
      widget.focused = hasState(state, Focused);
      widget.active = hasState(state, Active);
      // A menu item's text may carry its shortcut after a tab.
      widget.name = text(facts.name).section(QLatin1Char('\t'), 0, 0);
      // Tool tips are asked for only here, and awaited only after every object of the level has
      // been read.
      if (isButton(widget.role))
        tips.append({property(bus, facts.ref, QStringLiteral("Description")), &widget});
      // Hidden widgets are never entered. At window level only Depth::Windows stops the read, and
      // deeper down enters decides.
      const bool window = index == 1;
      if (index == 0 ||
          (widget.showing && (window ? depth != AccessibilityBus::Depth::Windows : enters(widget, depth))))
        parents.append({call(bus, facts.ref, kAccessible, QStringLiteral("GetChildren")), &widget});
    }
    for (auto &[tip, widget] : tips) widget->description = text(tip);
    QList<std::pair<Ref, Widget *>> next;
    for (auto &[call, widget] : parents) {
      const QList<Ref> children = refs(call);
      // Each parent's children vector is resized exactly once, before its elements' addresses are
      // taken. The next level writes through those pointers, so the vector must not grow again.
      widget->children.resize(children.size());
      for (int c = 0; c < children.size(); ++c) next.append({children.at(c), &widget->children[c]});
    }
    level = next;
  }
}

}  // namespace

// Without "*" the name or tool tip must match exactly. With "*", the pieces are escaped, joined by
// ".*" and anchored. For example, "Save*" matches "Save As", and "*" alone matches anything, even
// "".
bool Widget::shows(const QString &wanted) const {
  if (!wanted.contains(QLatin1Char('*'))) return name == wanted || description == wanted;
  QStringList pieces = wanted.split(QLatin1Char('*'));
  for (QString &piece : pieces) piece = QRegularExpression::escape(piece);
  const QRegularExpression pattern(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".*"))));
  return pattern.match(name).hasMatch() || pattern.match(description).hasMatch();
}

// The search is depth first, in pre-order, over the descendants only. The widget itself is never
// tested, and the first match wins.
const Widget *Widget::find(const std::function<bool(const Widget &)> &wanted) const {
  for (const Widget &child : children) {
    if (wanted(child)) return &child;
    if (const Widget *found = child.find(wanted)) return found;
  }
  return nullptr;
}

// This uses the same pre-order as find but collects every matching descendant.
QList<const Widget *> Widget::findAll(const std::function<bool(const Widget &)> &wanted) const {
  QList<const Widget *> found;
  for (const Widget &child : children) {
    if (wanted(child)) found << &child;
    found << child.findAll(wanted);
  }
  return found;
}

QString Widget::outline() const {
  QString out;
  outline(out, 0);
  return out;
}

// Each shown, named widget adds a line indented two spaces per listed ancestor. Unnamed or hidden
// widgets add no line, but their children are still listed at the same depth. After 120 lines,
// "..." is added once. The endsWith check keeps the unwinding recursion from adding it again.
void Widget::outline(QString &out, int depth) const {
  // Enough lines to see what a window holds without drowning the failure in a tool bar.
  constexpr int kMaxLines = 120;
  for (const Widget &child : children) {
    if (out.count(QLatin1Char('\n')) >= kMaxLines) {
      if (!out.endsWith(QLatin1String("..."))) out += QStringLiteral("\n    ...");
      return;
    }
    const bool named = !child.name.isEmpty() || !child.description.isEmpty();
    if (named && child.showing) {
      out += QStringLiteral("\n    ") + QString(depth * 2, QLatin1Char(' ')) + child.role +
             QStringLiteral(" \"") + child.name + QLatin1Char('"');
      if (!child.description.isEmpty() && child.description != child.name)
        out += QStringLiteral(" (tip \"") + child.description + QStringLiteral("\")");
      if (!child.enabled) out += QStringLiteral(" disabled");
      if (child.focused) out += QStringLiteral(" focused");
    }
    child.outline(out, named && child.showing ? depth + 1 : depth);
  }
}

// The result is "" on success, or a message saying which bus could not be reached.
QString AccessibilityBus::connect(const QString &sessionBusAddress) {
  const QString sessionName = QStringLiteral("e2e-session");
  QString address;
  {
    // A temporary named connection to the given session bus is used only to learn the
    // accessibility bus address.
    QDBusConnection session = QDBusConnection::connectToBus(sessionBusAddress, sessionName);
    if (!session.isConnected())
      return QStringLiteral("cannot reach the session bus: ") + session.lastError().message();
    // Asking for the address starts at-spi2-core's bus launcher.
    QDBusMessage ask =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    // This waits up to 20 s, longer than kCallMs, because the call may first have to start the bus
    // launcher.
    const QDBusReply<QString> reply = session.call(ask, QDBus::Block, 20000);
    if (!reply.isValid())
      return QStringLiteral("no accessibility bus (scripts/setup.sh installs at-spi2-core): ") +
             reply.error().message();
    address = reply.value();
  }
  // Only the accessibility connection, under m_connectionName, is kept for later calls.
  QDBusConnection::disconnectFromBus(sessionName);
  m_connectionName = QStringLiteral("e2e-a11y");
  const QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
  if (!bus.isConnected())
    return QStringLiteral("cannot reach the accessibility bus at ") + address + QStringLiteral(": ") +
           bus.lastError().message();
  return QString();
}

void AccessibilityBus::disconnect() {
  if (!m_connectionName.isEmpty()) QDBusConnection::disconnectFromBus(m_connectionName);
  m_connectionName.clear();
}

// A found name is cached per pid. An empty result is not cached, so the next call scans again. The
// scan asks the bus daemon for the process id behind each unique name, those starting with ':',
// and keeps the first match.
QString AccessibilityBus::applicationOf(qint64 pid) {
  if (pid == m_pid && !m_application.isEmpty()) return m_application;
  m_pid = pid;
  m_application.clear();
  const QDBusConnection bus(m_connectionName);
  const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
  if (!names.isValid()) return QString();
  for (const QString &name : names.value()) {
    if (!name.startsWith(QLatin1Char(':'))) continue;
    const QDBusReply<uint> owner = bus.interface()->servicePid(name);
    if (owner.isValid() && owner.value() == pid) {
      m_application = name;
      break;
    }
  }
  return m_application;
}

QString AccessibilityBus::keyBinding(const Widget &widget) {
  QDBusPendingCall pending =
      call(QDBusConnection(m_connectionName), Ref{widget.service, widget.path},
           QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetKeyBinding"), {0});
  return text(pending);
}

QRect AccessibilityBus::extents(const Widget &widget) {
  QDBusPendingCall pending = call(QDBusConnection(m_connectionName), Ref{widget.service, widget.path},
                                  kComponent, QStringLiteral("GetExtents"), {QVariant(uint(0))});
  return rect(pending);
}

QString AccessibilityBus::allText(const Widget &widget) {
  QDBusPendingCall pending =
      call(QDBusConnection(m_connectionName), Ref{widget.service, widget.path},
           QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {QVariant(0), QVariant(-1)});
  return firstArgument(pending).toString();
}

QRect AccessibilityBus::characterExtents(const Widget &widget, int offset) {
  QDBusPendingCall pending =
      call(QDBusConnection(m_connectionName), Ref{widget.service, widget.path},
           QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetCharacterExtents"),
           {QVariant(offset), QVariant(uint(0))});
  // The reply carries the four ints as separate arguments, not one structure. Any other shape
  // gives an empty QRect.
  pending.waitForFinished();
  const QList<QVariant> values = pending.reply().arguments();
  if (pending.reply().type() != QDBusMessage::ReplyMessage || values.size() != 4) return {};
  return QRect(values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt());
}

int AccessibilityBus::caretOffset(const Widget &widget) {
  QDBusPendingCall pending = call(QDBusConnection(m_connectionName), Ref{widget.service, widget.path},
                                  QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                  {QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CaretOffset")});
  const QVariant value = firstArgument(pending);
  // -1 stands for a caret offset that could not be read.
  if (!value.isValid()) return -1;
  return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant().toInt() : value.toInt();
}

QList<Widget> AccessibilityBus::windows(qint64 pid, Depth depth) {
  const QString application = applicationOf(pid);
  if (application.isEmpty()) return {};
  Widget root;
  // The read starts from the root path of the program's bus name, with root as the widget being
  // filled.
  readLevels(QDBusConnection(m_connectionName), {{Ref{application, kRootPath}, &root}}, depth);
  // Before the program's accessibility bridge answers, its root reads as an empty object.
  if (root.role.isEmpty()) m_application.clear();
  QList<Widget> shown;
  // Only showing windows are returned, copied together with their subtrees.
  for (const Widget &window : root.children)
    if (window.showing) shown << window;
  return shown;
}

}  // namespace qve2e
