#pragma once
// A window that takes part in the toolbar protocol and records the operations it is asked
// for; it offers no Limpar when built "sem limpar", and its Display can be made to fail.

#include "common/shell/ProtocoloBotoes.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

class JanelaTeste : public QWidget {
  Q_OBJECT
 public:
  explicit JanelaTeste(const QString& nome = "frmTeste", const QString& tag = {}, db::Recordset* rs = nullptr) {
    setObjectName(nome);
    setWindowTitle("Janela de teste");
    setProperty("Tag", tag);
    campo = new QLineEdit(this);
    campo->setObjectName("tdbCampo");
    (new QVBoxLayout(this))->addWidget(campo);
    ProtocoloBotoes::Participa(this, rs);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) ++ativacoes;
    return QWidget::event(e);
  }
  Q_INVOKABLE void Imprimir() { chamadas << "Imprimir"; }
  Q_INVOKABLE void Atualiza() { chamadas << "Atualiza"; }
  Q_INVOKABLE void Excluir() { chamadas << "Excluir"; }
  Q_INVOKABLE void Incluir() { chamadas << "Incluir"; }
  Q_INVOKABLE void Limpar() { chamadas << "Limpar"; }
  Q_INVOKABLE void Procurar() { throw vb::Error(5, "falhou a procura"); }
  Q_INVOKABLE void Display() {
    if (displayFalha) throw vb::Error(3021, "Sem registro atual");
    chamadas << "Display";
  }

  QStringList chamadas;
  int ativacoes = 0;  // activations heard
  bool displayFalha = false;
  QLineEdit* campo;
};

// The same without Limpar and Imprimir.
class JanelaSemLimpar : public QWidget {
  Q_OBJECT
 public:
  JanelaSemLimpar() {
    setObjectName("frmSemLimpar");
    ProtocoloBotoes::Participa(this);
  }
  Q_INVOKABLE void Incluir() { ++inclusoes; }
  int inclusoes = 0;
};
