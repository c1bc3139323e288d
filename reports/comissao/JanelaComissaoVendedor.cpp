#include "reports/comissao/JanelaComissaoVendedor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"
#include "reports/ListaVendedores.h"

JanelaComissaoVendedor::JanelaComissaoVendedor(Perfil perfil) : JanelaRelatorio(std::move(perfil)) {}

void JanelaComissaoVendedor::PoeVendedores(bool editavel) {
  vendedores_ = new relatorios::ListaVendedores(this, editavel);
  cmbVendedor = vendedores_->lista();
  corpo->addWidget(vendedores_->quadro());
}

int JanelaComissaoVendedor::Vendedor() const { return vendedores_->Todos() ? 0 : vendedores_->Codigo(); }

bool JanelaComissaoVendedor::PreencheListas() { return vendedores_->Preenche(); }

bool JanelaComissaoVendedor::Consiste() {
  if (vendedores_->Selecionado()) return true;
  Recusa(QStringLiteral("Favor selecionar um Vendedor."), cmbVendedor);
  return false;
}

void JanelaComissaoVendedor::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 &&
      (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == (Qt::ShiftModifier | Qt::ControlModifier)) {
    ui::MsgBox(QStringLiteral("(%1) / Rezeza").arg(objectName()), ui::Information, QStringLiteral("Nome do form e Modulo"));
    return;
  }
  JanelaRelatorio::keyPressEvent(e);
}
