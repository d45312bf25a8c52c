#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "mainwindow/editfixture.h"

namespace qvtest {

// A loaded frame with one real document and the program's config lists, for the markup dialogs.
class MarkupDialogFixture : public EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    for (const char *name : {"metae.txt", "metan.txt", "lang.txt", "doctype.txt"})
      QFile::copy(QStringLiteral(QV_SOURCE_DIR "data/config/") + QLatin1String(name),
                  m_dir.path() + QStringLiteral("/config/") + QLatin1String(name));
    doc = newDoc();
  }

  void place(const QString &text, const qv::htmRange &selection = {}) {
    doc->editor()->setText(text);
    doc->editor()->SetSel(selection);
  }
  QString text() const { return doc->editor()->Text(); }

  // A file of the test's folder with these bytes; folders on the way are made.
  QString file(const QString &name, const QByteArray &bytes) const {
    const QString path = m_dir.path() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // A control of a dialog by its name; the test fails when there is none.
  template <class T>
  static T *child(QWidget &parent, const char *name) {
    T *found = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  qv::frmDocument *doc = nullptr;
};

}  // namespace qvtest
