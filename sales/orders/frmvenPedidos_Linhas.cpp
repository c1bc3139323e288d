// The order window's entry line and item grid: the product lookup, the code and description
// moves, the commission, the footer totals, the grid's edits and deletions, and the item path
// of Incluir.

#include "sales/orders/frmvenPedidos.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/vb/Format.h"
#include "sales/counter/Composicao.h"
#include "sales/counter/frmvenCalcAjuste.h"
#include "sales/counter/frmvenCompoe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

using namespace FuncoesDiv;
using RegrasVenda::Num;
using vb::Currency;

// ---- Product lookup

bool frmvenPedidos::leprodutos() {
  // The line's parameters, for the lookup and the inclusion that follows, in one read.
  parEntrada_.Le({Param::VariosModelosImpressora, Param::TotalizadorECF, Param::TipoComissao, Param::VendedorPorItem,
                  Param::TetoDesconto});
  const Param::UsaLote lote(parEntrada_);
  const QString varios = Param::LeParametro(Param::VariosModelosImpressora, true);
  const QString p85 = Param::LeParametro(Param::TotalizadorECF, true, varios == QLatin1String("N") ? QString() : strEstacao);
  const QString codigo = tdbCodigo->text().toUpper();
  // The product, its price, its tax and its commission in one read.
  RegrasVenda::EntradaLinhaVenda entrada;
  entrada.codigo = codigo;
  if (QListWidgetItem* t = lstTabelas->currentItem()) entrada.tabela = t->data(Qt::UserRole);
  entrada.data = tdbDataPed->data().value_or(QDate());
  entrada.comissao = entradaComissao(codigo);
  entrada.janela = objectName();
  tetoLido_.reset();
  produtoAchado_.clear();
  const auto linha = RegrasVenda::LeLinhaVenda(entrada);
  if (!linha) return false;
  const RegrasVenda::ProdutoLinha& produto = linha->produto;
  const bool achou = produto.achou;
  // A kit (the composition mark the stock posting reads) becomes its components on Incluir.
  blnProdutoComposto = achou && produto.tpComp == QLatin1String("2");
  RegrasVenda::PreencheLinha({tdbDescricao, tdbVlUnit, tdbQtde, chkPeso, tdbPeso, tdbBruto, tdbECF}, produto,
                             [&] { return p85; });
  // The row read holds the line's ceiling and tells the code registered: its inclusion reads
  // them again only for another product or table.
  if (achou) produtoAchado_ = codigo;
  tetoLido_ = RegrasVenda::TetoDaLeitura(*linha, entrada);
  tdbVlUnit->setDinheiro(linha->preco.unitario);
  RegrasVenda::PreencheImposto({tdbPAICMS, tdbRedIcms, tdbPAIPI, tdbPVIPI, tdbSitTrib, tdbClasFisc}, linha->imposto);
  if (!linha->imposto.achou) tdbECF->clear();
  dblComissao = RegrasVenda::ComissaoDaLinha(*linha, entrada);
  tdbComissao->setDinheiro(Currency(dblComissao));
  for (CaixaNumero* c : {tdbPAICMS, tdbPAIPI, tdbPVIPI, tdbComissao}) c->setEnabled(true);
  return achou;
}

RegrasVenda::EntradaComissao frmvenPedidos::entradaComissao(const QString& produto) const {
  RegrasVenda::EntradaComissao e;
  e.doctoCliente = ucsCliFor->Docto();
  e.produto = produto;
  if (cmbVendedor->currentIndex() >= 0) e.vendedor = cmbVendedor->currentData().toInt();
  if (QListWidgetItem* c = lstCondicoes->currentItem()) e.condicao = c->data(Qt::UserRole);
  if (QListWidgetItem* t = lstTabelas->currentItem()) e.tabela = t->data(Qt::UserRole);
  return e;
}

void frmvenPedidos::checacomissao(const QString& departamento, const QString& produto) {
  RegrasVenda::EntradaComissao e = entradaComissao((produto.isEmpty() ? tdbCodigo->text() : produto).toUpper());
  e.departamento = departamento;
  if (const auto p = RegrasVenda::ChecaComissao(e, objectName())) dblComissao = *p;
}

bool frmvenPedidos::tdbCodigo_KeyEnter() {
  if (tdbCodigo->text().isEmpty()) {
    foco(tdbDescricao);
    return true;
  }
  if (leprodutos()) {
    foco(tdbVlUnit->isEnabled() ? static_cast<QWidget*>(tdbVlUnit) : tdbQtde);
    return true;
  }
  mensagem(QStringLiteral("Código não cadastrado!"), "64", QStringLiteral("Rezeza"));
  foco(tdbCodigo);
  return false;
}

bool frmvenPedidos::tdbCodigo_Validate() {
  if (tdbCodigo->text().isEmpty() || leprodutos()) return true;
  mensagem(QStringLiteral("Código não cadastrado!"), "64", QStringLiteral("Rezeza"));
  return false;
}

bool frmvenPedidos::tdbDescricao_Validate() {
  if (tdbDescricao->text().trimmed().isEmpty()) return true;
  return RegrasVenda::ValidaDescricao(
      tdbDescricao->text(), tdbCodigo, {},
      [this] {
        if (leprodutos()) foco(tdbQtde);
      },
      [this] {
        objFormAtivo = this;
        if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(w);
      });
}

void frmvenPedidos::cmdBuscaProd_Click() {
  objFormAtivo = this;
  if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(w);
  foco(tdbVlUnit);
}

void frmvenPedidos::tdbAjuste_F5() {
  objFormAtivo = this;
  frmvenCalcAjuste d;
  ui::modals().exec(d);
}

// ---- Grid

void frmvenPedidos::TotalizaItens() {
  // The counter's footers read the same columns, bar the reduction's place.
  for (auto [coluna, texto] : RegrasVenda::RodapeItens(xaItensPedido).asKeyValueRange()) grdItens->setRodape(coluna, texto);
}

void frmvenPedidos::calculaLinha(int l) {
  // The counter's line arithmetic keeps the ICMS reduction in column 19; this array in 21.
  xarray::XArray linha(1, 1, 0, 23);
  for (int c = 0; c <= 23; ++c) linha(1, c) = xaItensPedido(l, c);
  linha(1, 19) = xaItensPedido(l, 21);
  RegrasVenda::CalculaItem(linha, 1, chkPeso->isChecked());
  for (int c : {6, 8, 9, 11, 13, 15}) xaItensPedido(l, c) = linha(1, c);
}

void frmvenPedidos::somaSubtotal() {
  Currency soma;
  for (int l = 1; l <= xaItensPedido.UpperBound(1); ++l) soma += Num(xaItensPedido(l, 8));
  // The same value again still brings the adjustment and labels up to date.
  if (tdbSubtotal->valorOuZero() == soma) reage(QStringLiteral("tdbSubtotal"));
  else define(QStringLiteral("tdbSubtotal"), soma);
}

void frmvenPedidos::grdItens_BeforeColUpdate(int l, int c, QVariant& valor, bool& cancela) {
  const QVariant anterior = xaItensPedido(l, c);
  static const QList<int> textos = {0, 1, 2, 17, 19, 20, 22, 23};
  if (!textos.contains(c)) {
    const auto v = Currency::tryParse(valor.toString().trimmed());
    if (valor.typeId() == QMetaType::QString && !v) {
      mensagem(QStringLiteral("Valor inválido!"), "64", QStringLiteral("Alteração"));
      valor = anterior;
    } else if (v) {
      valor = QVariant::fromValue(*v);
    }
  }
  if (c == 4 && Num(valor).isZero()) {
    mensagem(QStringLiteral("Quantidade não pode ser zero!"), "64", QStringLiteral("Alteração"));
    valor = anterior;
  }
  const Currency ajuste = c == 7 ? Num(valor) : Num(xaItensPedido(l, 7));
  const Currency subtotal = c == 6 ? Num(valor) : Num(xaItensPedido(l, 6));
  const auto t = RegrasVenda::TetoDaLinha(xaItensPedido(l, 1).toString(), tdbTabela->text());
  if (!t) return;
  if (RegrasVenda::DescontoAcimaDoTeto(ajuste, subtotal, *t)) {
    mensagem(QStringLiteral("Valor do desconto acima do percentual permitido!"), "16", QStringLiteral("Rezeza"));
    cancela = true;
    return;
  }
  if (c == 4 && !blnAlteraPeso) RegrasVenda::ReescalaPesos(xaItensPedido, l, 5, 16, Num(valor), Num(anterior));
}

void frmvenPedidos::grdItens_AfterColUpdate(int l, int) {
  calculaLinha(l);
  somaSubtotal();
  grdItens->ReBind();
  TotalizaItens();
}

void frmvenPedidos::grdItens_AfterDelete() {
  somaSubtotal();
  TotalizaItens();
}

// ---- Item path of Incluir

bool frmvenPedidos::ConsisteItem() {
  auto recusaItem = [this](const QString& texto, QWidget* campo) {
    mensagem(texto, "64", QStringLiteral("Novo Item"));
    foco(campo);
    return false;
  };
  MensagemStatus(QStringLiteral("Consistindo tabela de preços..."));
  if (lstTabelas->currentRow() < 0) {
    tabDados->setCurrentIndex(0);
    return recusaItem(QStringLiteral("Selecione a tabela de preços!"), lstTabelas);
  }
  MensagemStatus(QStringLiteral("Consistindo código..."));
  if (tdbCodigo->text().trimmed().isEmpty()) return recusaItem(QStringLiteral("Informe o código do produto!"), tdbCodigo);
  // The line's lookup of the same code found it registered.
  if (produtoAchado_.isEmpty() || produtoAchado_ != tdbCodigo->text().toUpper()) {
    strSql = QStringLiteral("select prod_descr from ") + NomeTabela("produtos") + QStringLiteral(" where prod_codigo = ?");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {tdbCodigo->text().toUpper()})) return false;
    if (adoRSAux.Eof()) return recusaItem(QStringLiteral("Não há nenhum produto cadastrado com esse código!"), tdbCodigo);
  }
  MensagemStatus(QStringLiteral("Consistindo descrição..."));
  if (tdbDescricao->text().trimmed().isEmpty())
    return recusaItem(QStringLiteral("Informe a descrição do produto!"), tdbDescricao);
  MensagemStatus(QStringLiteral("Consistindo Quantidade..."));
  if (tdbQtde->valorOuZero().isZero()) return recusaItem(QStringLiteral("Informe a Quantidade do produto!"), tdbQtde);
  return true;
}

void frmvenPedidos::esqueceLinha() {
  parEntrada_.Esquece();
  tetoLido_.reset();
  produtoAchado_.clear();
}

void frmvenPedidos::LimpaItem() {
  esqueceLinha();
  for (QLineEdit* e : {tdbCodigo, tdbDescricao, tdbClasFisc, tdbSitTrib}) e->clear();
  for (CaixaNumero* c : {tdbPercetual, tdbVlUnit, tdbQtde, tdbPeso, tdbBruto, tdbAjusteProd, tdbPBICMS, tdbPAICMS, tdbRedIcms,
                         tdbPVICMS, tdbPAIPI, tdbPVIPI})
    c->setDinheiro(Currency());
  chkPeso->setChecked(false);
}

void frmvenPedidos::incluiItem() {
  const Param::UsaLote lote(parEntrada_);  // open since the line's lookup, if there was one
  try {
    if (Param::LeParametro(Param::VendedorPorItem) == QLatin1String("S") && tdbColab->text().isEmpty()) {
      mensagem(QStringLiteral("Você deve selecionar o vendedor!"), "16", QStringLiteral("Rezeza"));
      foco(tdbColab);
      return;
    }
    const auto t = RegrasVenda::TetoDaLinha(RegrasVenda::TetoParametro(), tdbCodigo->text().toUpper(), tdbTabela->text(),
                                            tetoLido_);
    if (!t) return;
    if (RegrasVenda::DescontoAcimaDoTeto(tdbAjusteProd->valorOuZero(), tdbSubProd->valorOuZero(), *t)) {
      mensagem(QStringLiteral("Valor do desconto acima do percentual permitido!"), "16", QStringLiteral("Rezeza"));
      foco(tdbPercetual);
      return;
    }
    const int primeira = xaItensPedido.UpperBound(1) + 1;
    if (blnProdutoComposto) {
      if (!expandeComposto()) return;
    } else {
      if (!ConsisteItem()) return;
      incluiLinha();
    }
    if (xaItensPedido.UpperBound(1) >= primeira) grdItens->LinhasIncluidas(primeira, xaItensPedido.UpperBound(1));
    somaSubtotal();
    TotalizaItens();
    LimpaItem();
    foco(tdbCodigo);
    MensagemStatus(QString());
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(objectName() + QStringLiteral(".incluir (item)"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    mensagem(QStringLiteral("Não foi possível incluir o item.") + QChar(10) + QChar(13) + vb::Err().Description, "16",
             QStringLiteral("Pedido"));
  }
}

void frmvenPedidos::incluiLinha() {
  MensagemStatus(QStringLiteral("Incluindo item..."));
  auto& a = xaItensPedido;
  const int l = a.AppendRow();
  a(l, 0) = QLatin1Char(' ') + QString::number(l);
  a(l, 1) = tdbCodigo->text().toUpper();
  a(l, 2) = tdbDescricao->text().toUpper();
  const CaixaNumero* numeros[] = {tdbVlUnit, tdbQtde, tdbPeso, tdbSubProd, tdbAjusteProd, tdbTotalProd,
                                  tdbPBICMS, tdbPAICMS, tdbPVICMS, tdbPAIPI, tdbPVIPI};
  for (int i = 0; i < 11; ++i) a(l, 3 + i) = QVariant::fromValue(numeros[i]->valorOuZero());
  a(l, 14) = QVariant::fromValue(Currency());
  a(l, 15) = QVariant::fromValue(Currency());
  a(l, 16) = QVariant::fromValue(tdbBruto->valorOuZero());
  a(l, 17) = tdbQtde->property("Tag").toString().toLower();
  a(l, 18) = QVariant::fromValue(tdbComissao->valorOuZero());
  a(l, 19) = tdbClasFisc->text();
  a(l, 20) = tdbSitTrib->text();
  a(l, 21) = QVariant::fromValue(tdbRedIcms->valorOuZero());
  a(l, 22) = tdbECF->text();
  a(l, 23) = tdbColab->text();
}

bool frmvenPedidos::expandeComposto() {
  RegrasVenda::EntradaComposicao e;
  e.kit = tdbCodigo->text();
  e.quantidade = tdbQtde->valorOuZero();
  QListWidgetItem* tabela = lstTabelas->currentItem();
  e.tabela = tabela ? tabela->data(Qt::UserRole) : QVariant();
  e.totalLinha = tdbTotalProd->valorOuZero();
  e.doctoCliente = ucsCliFor->Docto();
  const double comissaoLinha = dblComissao;
  e.comissao = [this](const QString& codigo, const QVariant& dep) {
    if (dep.isNull()) return QString();
    dblComissao = 0;
    checacomissao(QString::number(NuloNumero(dep)), codigo);
    return vb::Format(QVariant::fromValue(Currency(dblComissao)), QStringLiteral("###,###,##0.00"));
  };
  const bool montou = RegrasVenda::MontaComposicao(e);
  dblComissao = comissaoLinha;
  if (!montou) return false;
  objFormAtivo = this;
  {
    frmvenCompoe d;
    d.grdItens->ReBind();
    ui::modals().exec(d);
  }
  MensagemStatus(QStringLiteral("Incluindo itens compostos..."));
  auto& a = xaItensPedido;
  for (int k = 1; k <= xaComposicao.UpperBound(1); ++k) {
    const int l = a.AppendRow();
    a(l, 0) = QLatin1Char(' ') + QString::number(l);
    for (int c = 0; c <= 17; ++c) a(l, c + 1) = xaComposicao(k, c);
    for (int c = 19; c <= 23; ++c) a(l, c) = QString();
  }
  return true;
}

void frmvenPedidos::Incluir() {
  if (tabDados->currentIndex() == 1) incluiItem();
  else incluiPedido();
}
