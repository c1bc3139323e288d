#include "sales/counter/frmvenCompoe.h"

#include "common/Sessao.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "sales/counter/AlvosEntrada.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/posting/RegrasVenda.h"

#include <QVBoxLayout>

frmvenCompoe::frmvenCompoe(QWidget* parent, AlvoComposicao* alvo)
    : QDialog(parent), alvo_(alvo ? alvo : dynamic_cast<AlvoComposicao*>(objFormAtivo.data())) {
  setObjectName(QStringLiteral("frmvenCompoe"));
  setWindowTitle(QStringLiteral("Composição de Produtos"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* l = new QVBoxLayout(this);
  grdItens = new widgets::ArrayGrid(this);
  grdItens->setObjectName(QStringLiteral("grdItens"));
  l->addWidget(grdItens);
  QList<widgets::ColunaArray> colunas = widgets::TitulosArray(
      {"Código", "Descrição", "Vl. Unit.", "Qtde.", "Peso Líq.", "Subtotal", "Ajuste", "Total", "Base ICMS",
       "Alíq. ICMS", "Valor ICMS", "Alíq. IPI", "Valor IPI", "Alíq. ISS", "Valor ISS", "Peso Bruto", "Unidade",
       "% Comissão", ""});
  // Only the columns that take part in the computation take typing.
  for (int i = 0; i < colunas.size(); ++i)
    colunas[i].travada = !QList<int>{2, 3, 4, 9, 11, 12, 13, 15}.contains(i);
  colunas[18].oculta = true;
  grdItens->Vincula(&xaComposicao, colunas);
  grdItens->setLinha(1);
  // The typed text is taken by the rule, not stored as typed.
  grdItens->setAntesDeAtualizar([this](int l, int c, QVariant& v) {
    grdItens_AfterColUpdate(l, c, v.toString());
    return false;
  });
}

void frmvenCompoe::grdItens_AfterColUpdate(int linha, int coluna, const QString& texto) {
  RegrasVenda::AlteraComposicao(xaComposicao, linha, coluna, texto);
  grdItens->ReBind();
}

void frmvenCompoe::done(int r) {
  vb::Currency total;
  if (alvo_) {
    total = alvo_->totalComposicao();
  } else if (auto* caixa = qobject_cast<CaixaNumero*>(RetornoFormAtivo::Controle(objFormAtivo, QStringLiteral("tdbTotalProd")))) {
    total = caixa->valorOuZero();
  }
  RegrasVenda::FechaComposicao(xaComposicao, total);
  QDialog::done(r);
}
