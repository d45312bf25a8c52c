#pragma once
#include <QDialog>

namespace qv {

// Shows what the file system knows of one file: its name, folder, size, times, owner and
// access rights.
class FilePropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FilePropertiesDialog(const QString &path, QWidget *parent = nullptr);
};

}  // namespace qv
