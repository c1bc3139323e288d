#pragma once
// The change history: the changes of the system listed in Alteracao.txt (whose folder
// Atualiza.dat names, at the path of parameter 0/"47"), chosen by date and module and
// previewed through acrAlteracao.

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class acrAlteracao;

class frmAlteracao : public QDialog {
  Q_OBJECT
 public:
  explicit frmAlteracao(QWidget* parent = nullptr, acrAlteracao* relatorio = nullptr);

  // Loads the window and, when it did not close itself while loading, shows it modally.
  static void Mostra(QWidget* parent = nullptr);

  // The load steps; false when the window closed itself (missing parameter or file).
  bool Form_Load();

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* cmbData = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* cmbModulo = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancela = nullptr;

  // The change file worked out at load.
  const QString& arquivoAlteracao() const { return arquivo_; }

  // The program's module name as the module choice starts with it.
  static QString ModuloDoPrograma();

 public slots:
  void cmdOK_Click();
  void cmdCancela_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QStringList linhasDoArquivo() const;
  acrAlteracao* relatorio_;
  QString arquivo_;
  bool fechou_ = false;
};
