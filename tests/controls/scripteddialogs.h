#pragma once
#include <deque>
#include <vector>

#include "controls/dialogchooser.h"

namespace qvtest {

// Answers the program's file, colour, font and folder dialogs from a plan and records what
// each was asked to show. A dialog with no planned answer, or a planned answer of another
// kind, fails the test and counts as cancelled.
class ScriptedDialogs : public qv::DialogChooser {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs &) = delete;
  ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

  // filterIndex 0 keeps the filter the dialog started with.
  void planFiles(const QStringList &paths, int filterIndex = 0, bool readOnly = false);
  void planFile(const QString &path, int filterIndex = 0, bool readOnly = false) {
    planFiles(QStringList(path), filterIndex, readOnly);
  }
  void planColor(const QColor &colour);
  void planFont(const QFont &font);
  void planFolder(const QString &folder);
  // The user cancels whatever dialog comes next.
  void planCancel();

  const std::vector<qv::FileDialogRequest> &fileRequests() const { return m_files; }
  const std::vector<qv::ColorDialogRequest> &colorRequests() const { return m_colors; }
  const std::vector<qv::FontDialogRequest> &fontRequests() const { return m_fonts; }
  const std::vector<qv::FolderDialogRequest> &folderRequests() const { return m_folders; }
  int unanswered() const { return static_cast<int>(m_plan.size()); }

  qv::FileDialogResult chooseFile(const qv::FileDialogRequest &request) override;
  std::optional<QColor> chooseColor(const qv::ColorDialogRequest &request) override;
  std::optional<QFont> chooseFont(const qv::FontDialogRequest &request) override;
  QString chooseFolder(const qv::FolderDialogRequest &request) override;

 private:
  enum class Kind { File, Color, Font, Folder, Cancel };
  struct Answer {
    Kind kind;
    QStringList paths;
    int filterIndex = 0;
    bool readOnly = false;
    QColor colour;
    QFont font;
  };
  // The next answer when it is of the kind asked for; nullopt for a cancel or a fault.
  std::optional<Answer> next(Kind kind, const char *dialog);

  std::deque<Answer> m_plan;
  std::vector<qv::FileDialogRequest> m_files;
  std::vector<qv::ColorDialogRequest> m_colors;
  std::vector<qv::FontDialogRequest> m_fonts;
  std::vector<qv::FolderDialogRequest> m_folders;
  qv::DialogChooser *m_previous = nullptr;
};

}  // namespace qvtest
