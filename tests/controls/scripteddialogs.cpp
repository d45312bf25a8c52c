/*
 * Plays back planned dialog answers for tests: each plan call queues one Answer, and each choose
 * call records its request and then takes the front of the queue through next. The constructor
 * installs the object as the program's dialog chooser and the destructor puts the previous one
 * back, so nested instances restore correctly only when destroyed in reverse order.
 */
#include "controls/scripteddialogs.h"

#include <gtest/gtest.h>

namespace qvtest {

ScriptedDialogs::ScriptedDialogs() { m_previous = qv::setDialogChooser(this); }

ScriptedDialogs::~ScriptedDialogs() { qv::setDialogChooser(m_previous); }

void ScriptedDialogs::planFiles(const QStringList &paths, int filterIndex, bool readOnly) {
  Answer answer{Kind::File, paths, filterIndex, readOnly, {}, {}};
  m_plan.push_back(answer);
}

void ScriptedDialogs::planColor(const QColor &colour) {
  m_plan.push_back({Kind::Color, {}, 0, false, colour, {}});
}

void ScriptedDialogs::planFont(const QFont &font) { m_plan.push_back({Kind::Font, {}, 0, false, {}, font}); }

void ScriptedDialogs::planFolder(const QString &folder) {
  m_plan.push_back({Kind::Folder, QStringList(folder), 0, false, {}, {}});
}

void ScriptedDialogs::planCancel() { m_plan.push_back({Kind::Cancel, {}, 0, false, {}, {}}); }

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next(Kind kind, const char *dialog) {
  if (m_plan.empty()) {
    ADD_FAILURE() << "unplanned " << dialog << " dialog";
    return std::nullopt;
  }
  // The answer is removed even when it is of the wrong kind, which keeps the rest of the plan in
  // step with the dialogs that follow.
  const Answer answer = m_plan.front();
  m_plan.pop_front();
  if (answer.kind == Kind::Cancel) return std::nullopt;
  if (answer.kind != kind) {
    ADD_FAILURE() << "a " << dialog << " dialog came where another dialog was planned";
    return std::nullopt;
  }
  return answer;
}

qv::FileDialogResult ScriptedDialogs::chooseFile(const qv::FileDialogRequest &request) {
  m_files.push_back(request);
  qv::FileDialogResult result;
  // The request's filter index stands for cancels and for answers planned with index 0.
  result.filterIndex = request.filterIndex;
  const std::optional<Answer> answer = next(Kind::File, "file");
  if (!answer) return result;
  result.chosen = true;
  result.fileNames = answer->paths;
  result.readOnly = answer->readOnly;
  if (answer->filterIndex > 0) result.filterIndex = answer->filterIndex;
  return result;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const qv::ColorDialogRequest &request) {
  m_colors.push_back(request);
  const std::optional<Answer> answer = next(Kind::Color, "colour");
  if (!answer) return std::nullopt;
  return answer->colour;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const qv::FontDialogRequest &request) {
  m_fonts.push_back(request);
  const std::optional<Answer> answer = next(Kind::Font, "font");
  if (!answer) return std::nullopt;
  return answer->font;
}

QString ScriptedDialogs::chooseFolder(const qv::FolderDialogRequest &request) {
  m_folders.push_back(request);
  const std::optional<Answer> answer = next(Kind::Folder, "folder");
  // value(0) gives an empty string should a folder answer carry no path.
  return answer ? answer->paths.value(0) : QString();
}

}  // namespace qvtest
