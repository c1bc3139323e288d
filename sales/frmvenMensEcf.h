#pragma once
// frmvenMensEcf: the fiscal-printer error dialog. No close box; its three buttons answer
// 1 retransmit, 2 cancel and 3 continue in intRespostaEcf and close it.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class frmvenMensEcf : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenMensEcf(QWidget* parent = nullptr);

  QLabel* lblMensagem;
  QPushButton* cmdRetransmite;
  QPushButton* cmdCancelar;
  QPushButton* cmdContinuar;

 public:
  void reject() override {}  // only a button ends it

 private:
  void responde(short resposta);
};

namespace Regras_Vendas {
// Beeps, shows the dialog with the message ("&Prosseguir" disabled when bloqueado) and
// leaves the answer in intRespostaEcf (1 when the dialog ends otherwise).
void MostraErroEcf(const QString& mensagem, QWidget* janela, bool bloqueado);
// What to do about a state of the printer its message names that the person can mend (a Z
// reduction of an earlier day pending), in Portuguese; empty for any other message.
QString ExplicaErroEcf(const QString& mensagem);
// Installs the dialog as the fiscal printer routines' error prompt.
void InstalaPromptEcf();
}  // namespace Regras_Vendas
