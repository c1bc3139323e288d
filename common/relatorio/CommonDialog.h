#pragma once
// The common file dialog of a window: its settings (folder, filter, default extension,
// flags, file name) stay from one use to the next, as the dialog control keeps them.
// The dialog itself goes through relatorio::EscolheArquivo.

#include <QString>

namespace relatorio {

class CommonDialog {
 public:
  static constexpr int cdlOFNOverwritePrompt = 2;

  QString DialogTitle;
  QString InitDir;
  QString Filter;      // "Descrição|*.ext"
  QString DefaultExt;  // appended to a name typed without extension
  int Flags = 0;
  QString FileName;    // proposed before, chosen after; empty after a cancel

  // The file name without its folder, of the last file chosen.
  QString FileTitle() const;

  // Show the dialog; false (and FileName empty) when the user cancelled.
  bool ShowSave();
  bool ShowOpen();

 private:
  bool show(bool salvar);
};

}  // namespace relatorio
