// The counter-sale window's entry lines and grids: the lookups, the commission, the code and
// description fields, the fee lines, the inclusion of a line, the grid edits and deletions,
// the totals and footers, the general discount and the calculator.

#include "sales/counter/frmvenVendas.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenCalcAjuste.h"
#include "sales/dialogos/frmvenVendasItem.h"
#include "sales/dialogos/frmvenVendasItemTaxa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace FuncoesDiv;
using RegrasVenda::Num;
using vb::Currency;

namespace {

void vendaMensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

QString vendaMoedaTexto(Currency v) { return vb::Format(QVariant::fromValue(v), QStringLiteral("###,###,##0.00")); }

}  // namespace

// ---- Lookups

bool frmvenVendas::precoTabela(const QString& codigo, CaixaNumero* destino) {
  const bool item = destino == tdbVlUnit;
  if (item) tetoLido_.reset();
  RegrasVenda::PrecoLinha lida;
  int tabela = -1;
  const auto p = RegrasVenda::PrecoDaLista(codigo, *lstTabelas, tdbDataPed->data().value_or(QDate()), &lida, &tabela);
  if (!p) return false;
  // The row read holds the line's ceiling too: its inclusion reads it again only for another
  // product or table.
  if (item && tabela >= 0) tetoLido_ = RegrasVenda::TetoLido{codigo.toUpper(), tabela, lida.teto};
  destino->setDinheiro(*p);
  return true;
}

bool frmvenVendas::leprodutos() {
  // The line's parameters, for the lookup and the inclusion that follows, in one read.
  parEntrada_.Le({Param::UsaBalanca, Param::VariosModelosImpressora, Param::TotalizadorECF,
                  Param::TransferenciaPrecoCusto, Param::TipoComissao, Param::VendedorPorItem, Param::TetoDesconto});
  const Param::UsaLote lote(parEntrada_);
  if (const auto e = RegrasVenda::LeQtdeEtiqueta(tdbCodigo->text(), int(vb::Val(tdbTabela->text())))) {
    if (e->falhou) return false;
    tdbQtde->setDinheiro(e->qtde);
    tdbCodigo->setText(e->produto);
  }
  const QString codigo = tdbCodigo->text().toUpper();
  // The product, its price and cost, its tax and its commission in one read.
  RegrasVenda::EntradaLinhaVenda entrada;
  entrada.codigo = codigo;
  const QListWidgetItem* tabela = lstTabelas->currentItem();
  if (tabela) entrada.tabela = tabela->data(Qt::UserRole);
  entrada.data = tdbDataPed->data().value_or(QDate());
  entrada.comissao = entradaComissao(tdbCodigo->text());
  entrada.janela = objectName();
  estoqueLido_.reset();
  tetoLido_.reset();
  const auto linha = RegrasVenda::LeLinhaVenda(entrada);
  if (!linha) return false;
  const RegrasVenda::ProdutoLinha& produto = linha->produto;
  const bool achou = produto.achou;
  RegrasVenda::PreencheLinha({tdbDescricao, tdbVlUnit, tdbQtde, chkPeso, tdbPeso, tdbBruto, tdbECF}, produto, [] {
    const QString varios = Param::LeParametro(Param::VariosModelosImpressora, true);
    return Param::LeParametro(Param::TotalizadorECF, true, varios == QLatin1String("N") ? QString() : strEstacao);
  });
  // The row read holds the line's stock and ceiling: its inclusion reads them again only for
  // another product or table.
  if (achou) estoqueLido_ = EstoqueLido{codigo, produto.estoque};
  if (Param::LeParametro(Param::TransferenciaPrecoCusto, true) != QLatin1String("N")) {
    if (!linha->temCusto) tdbVlUnit->setDinheiro(Currency());
    else if (!NuloTexto(linha->ultimoCusto).isEmpty()) tdbVlUnit->setDinheiro(Num(linha->ultimoCusto));
  } else {
    tetoLido_ = RegrasVenda::TetoDaLeitura(*linha, entrada);
    tdbVlUnit->setDinheiro(linha->preco.unitario);
  }
  RegrasVenda::PreencheImposto({tdbPAICMS, tdbRedIcms, tdbPAIPI, tdbPVIPI, tdbSitTrib, tdbClasFisc}, linha->imposto);
  dblPercComissao = RegrasVenda::ComissaoDaLinha(*linha, entrada);
  tdbComissao->setDinheiro(Currency(dblPercComissao));
  blnItemComposto = false;
  for (CaixaNumero* c : {tdbPAICMS, tdbPAIPI, tdbPVIPI, tdbComissao}) c->setEnabled(true);
  return achou;
}

bool frmvenVendas::LeServicos() {
  const QString codigo = tdbSCodigo->text().toUpper();
  const auto servico = RegrasVenda::LeProduto(codigo, {QStringLiteral("S")});
  if (!servico) return false;
  RegrasVenda::PreencheLinha({tdbSDescricao, tdbSVlUnit, tdbSQtde}, *servico);
  if (!precoTabela(codigo, tdbSVlUnit)) return servico->achou;
  // The service's own code decides an item commission, not the product line's.
  checacomissao(QString::number(servico->departamento), tdbSCodigo->text());
  tdbSComissao->setDinheiro(Currency(dblPercComissao));
  return servico->achou;
}

bool frmvenVendas::LeDevolveu() {
  const QString codigo = tdbDCodigo->text().toUpper();
  const auto produto = RegrasVenda::LeProduto(codigo);
  if (!produto) return false;
  RegrasVenda::PreencheLinha({tdbDDescricao, tdbDVlUnit, tdbDQtde, chkDPeso, tdbDPeso, tdbDBruto}, *produto);
  precoTabela(codigo, tdbDVlUnit);
  return produto->achou;
}

RegrasVenda::EntradaComissao frmvenVendas::entradaComissao(const QString& codigoLinha) const {
  RegrasVenda::EntradaComissao e;
  e.doctoCliente = ucsCliFor->Docto();
  e.produto = codigoLinha;
  if (cmbVendedor->currentIndex() >= 0) e.vendedor = cmbVendedor->currentData().toInt();
  if (lstCondicoes->currentRow() >= 0) e.condicao = lstCondicoes->currentItem()->data(Qt::UserRole);
  if (lstTabelas->currentRow() >= 0) e.tabela = lstTabelas->currentItem()->data(Qt::UserRole);
  return e;
}

void frmvenVendas::checacomissao(const QString& departamento, const QString& codigoLinha) {
  RegrasVenda::EntradaComissao e = entradaComissao(codigoLinha);
  e.departamento = departamento;
  if (const auto p = RegrasVenda::ChecaComissao(e, objectName())) dblPercComissao = *p;
}

// ---- Code and description fields

namespace {
struct LinhaEntradaVenda {
  QLineEdit *codigo, *descricao;
  CaixaNumero *unitario, *qtde;
};
}  // namespace

// Where the cursor goes once a code has filled its line: the quantity, the next thing a
// scanner's user types; the unit price only when it may be typed and none was found, so that a
// quantity typed next never replaces a price already set.
static QWidget* depoisDoCodigo(CaixaNumero* unitario, CaixaNumero* qtde) {
  if (unitario->isEnabled() && unitario->valorOuZero().isZero()) return unitario;
  return qtde;
}

bool frmvenVendas::tdbCodigo_KeyEnter(QLineEdit* campo) {
  const LinhaEntradaVenda l = campo == tdbSCodigo   ? LinhaEntradaVenda{tdbSCodigo, tdbSDescricao, tdbSVlUnit, tdbSQtde}
                              : campo == tdbDCodigo ? LinhaEntradaVenda{tdbDCodigo, tdbDDescricao, tdbDVlUnit, tdbDQtde}
                                                    : LinhaEntradaVenda{tdbCodigo, tdbDescricao, tdbVlUnit, tdbQtde};
  if (campo->text().isEmpty()) {
    foco(l.descricao);
    return true;
  }
  const bool achou = campo == tdbSCodigo ? LeServicos() : campo == tdbDCodigo ? LeDevolveu() : leprodutos();
  if (achou) {
    foco(depoisDoCodigo(l.unitario, l.qtde));
    return true;
  }
  vendaMensagem(QStringLiteral("Código não cadastrado!"), "64", QStringLiteral("Rezeza"));
  foco(campo);
  return false;
}

bool frmvenVendas::tdbCodigo_Validate(QLineEdit* campo) {
  if (campo->text().isEmpty()) return true;
  const bool achou = campo == tdbSCodigo ? LeServicos() : campo == tdbDCodigo ? LeDevolveu() : leprodutos();
  if (achou) return true;
  vendaMensagem(QStringLiteral("Código não cadastrado!"), "64", QStringLiteral("Rezeza"));
  return false;
}

bool frmvenVendas::tdbDescricao_Validate(QLineEdit* campo) {
  if (campo->text().trimmed().isEmpty()) return true;
  const bool servico = campo == tdbSDescricao, devolvido = campo == tdbDDescricao;
  QLineEdit* codigo = servico ? tdbSCodigo : devolvido ? tdbDCodigo : tdbCodigo;
  return RegrasVenda::ValidaDescricao(
      campo->text(), codigo, {servico ? QStringLiteral("S") : QStringLiteral("P")},
      [&] {
        const bool achou = servico ? LeServicos() : devolvido ? LeDevolveu() : leprodutos();
        if (achou) foco(servico ? tdbSQtde : devolvido ? tdbDQtde : tdbQtde);
      },
      [&] {
        objFormAtivo = this;
        if (QWidget* w = Formularios::Cria(servico    ? QStringLiteral("frmvenBuscaSProd")
                                           : devolvido ? QStringLiteral("frmvenDBuscaProd")
                                                       : QStringLiteral("frmvenBuscaProd")))
          Formularios::MostraModal(w);
      });
}

void frmvenVendas::cmdBusca_Click(QPushButton* botao) {
  const bool servico = botao == cmdBuscaServ, devolvido = botao == cmdDBuscaProd;
  objFormAtivo = this;
  if (QWidget* w = Formularios::Cria(servico ? QStringLiteral("frmvenBuscaSProd")
                                     : devolvido ? QStringLiteral("frmvenDBuscaProd")
                                                 : QStringLiteral("frmvenBuscaProd")))
    Formularios::MostraModal(w);
  CaixaNumero* unitario = servico ? tdbSVlUnit : devolvido ? tdbDVlUnit : tdbVlUnit;
  CaixaNumero* qtde = servico ? tdbSQtde : devolvido ? tdbDQtde : tdbQtde;
  foco(depoisDoCodigo(unitario, qtde));
}

// ---- Fee lines

void frmvenVendas::tdbCodigoTaxa_Change() {
  if (tdbCodigoTaxa->text().isEmpty()) return;
  strSql = QStringLiteral("select tax_aliquota, tax_tipo from ") + NomeTabela("taxas") +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and tax_codigo = ? and tax_desabilitado = 'N'");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {intEmpresa, intEstab, int(vb::Val(tdbCodigoTaxa->text()))})) return;
  if (adoRSAux.Eof()) {
    cmbDeduz->setCurrentIndex(-1);
    cmbDeduz->setEditText(QString());
    tdbAliTaxa->setDinheiro(Currency());
  } else {
    tdbAliTaxa->setDinheiro(Num(adoRSAux.value("tax_aliquota")));
    cmbDeduz->setCurrentIndex(NuloTexto(adoRSAux.value("tax_tipo")) == QLatin1String("S") ? 0 : 1);
  }
}

void frmvenVendas::tdbAliTaxa_LostFocus() { tdbValorTaxa->setDinheiro(tdbAliTaxa->valorOuZero() * dblTotalServicos / 100); }
void frmvenVendas::cmbDeduz_Click() { tdbAliTaxa_LostFocus(); }

bool frmvenVendas::consisteTaxas() {
  auto recusa = [this](const QString& texto, QWidget* w) {
    vendaMensagem(texto, "64", QStringLiteral("Ordem de Serviço"));
    foco(w);
    return false;
  };
  if (tdbCodigoTaxa->text().trimmed().isEmpty())
    return recusa(QStringLiteral("O código da taxa não pode estar em branco!"), tdbCodigoTaxa);
  if (cmbDescrTaxa->currentIndex() < 0) return recusa(QStringLiteral("Você deve selecionar uma taxa!"), cmbDescrTaxa);
  if (tdbAliTaxa->valorOuZero().isZero()) return recusa(QStringLiteral("O valor da taxa não pode estar em branco!"), tdbAliTaxa);
  if (tdbValorTaxa->valorOuZero().isZero())
    return recusa(QStringLiteral("O Valor da taxa não pode estar em branco!"), tdbValorTaxa);
  return true;
}

void frmvenVendas::cmdIncluir_Click() {
  if (!consisteTaxas()) return;
  const Currency taxa = tdbAliTaxa->valorOuZero();
  const int l = xaVendaTaxas.AppendRow();
  xaVendaTaxas(l, 0) = tdbCodigoTaxa->text().trimmed();
  xaVendaTaxas(l, 1) = cmbDescrTaxa->currentText().trimmed();
  xaVendaTaxas(l, 2) = vendaMoedaTexto(taxa);
  xaVendaTaxas(l, 3) = dblTotalServicos + taxa * dblTotalServicos / 100;
  xaVendaTaxas(l, 4) = tdbValorTaxa->valorOuZero();
  xaVendaTaxas(l, 5) = cmbDeduz->currentText().left(1).toUpper();
  grdTaxa->ReBind();
  tdbCodigoTaxa->clear();
  cmbDescrTaxa->setCurrentIndex(-1);
  tdbAliTaxa->setDinheiro(Currency());
  tdbValorTaxa->setDinheiro(Currency());
  foco(tdbCodigoTaxa);
  CalculaTotais();
}

// ---- Inclusion of an entry line

bool frmvenVendas::checaVendedor(QComboBox* lista, QLineEdit* codigo) {
  if (Param::LeParametro(Param::VendedorPorItem) != QLatin1String("S")) return true;
  MensagemStatus(QStringLiteral("Consistindo vendedor..."));
  if (lista->currentIndex() >= 0) return true;
  vendaMensagem(QStringLiteral("Você deve selecionar o vendedor!"), "16", QStringLiteral("Rezeza"));
  codigo->clear();
  foco(lista);
  return false;
}

bool frmvenVendas::tetoRecusa(const QString& codigo, Currency ajuste, Currency subtotal, QWidget* campo, bool item) {
  const auto t = RegrasVenda::TetoDaLinha(RegrasVenda::TetoParametro(), codigo, tdbTabela->text(),
                                          item ? tetoLido_ : std::nullopt);
  if (!t) return true;
  if (!RegrasVenda::DescontoAcimaDoTeto(ajuste, subtotal, *t)) return false;
  vendaMensagem(QStringLiteral("Valor do desconto acima do percentual permitido!"), "16", QStringLiteral("Rezeza"));
  foco(campo);
  return true;
}

bool frmvenVendas::consisteItem(bool cadastrado) {
  auto recusa = [this](const QString& texto, QWidget* w) {
    vendaMensagem(texto, "64", QStringLiteral("Novo Item"));
    foco(w);
    return false;
  };
  const bool dev = tabDados->currentIndex() == 4;
  QLineEdit* codigo = dev ? tdbDCodigo : tdbCodigo;
  QLineEdit* descricao = dev ? tdbDDescricao : tdbDescricao;
  CaixaNumero* qtde = dev ? tdbDQtde : tdbQtde;
  MensagemStatus(QStringLiteral("Consistindo tabela de preços..."));
  if (lstTabelas->currentRow() < 0) {
    tabDados->setCurrentIndex(0);
    return recusa(QStringLiteral("Selecione a tabela de preços!"), lstTabelas);
  }
  MensagemStatus(QStringLiteral("Consistindo código..."));
  if (codigo->text().trimmed().isEmpty()) return recusa(QStringLiteral("Informe o código do produto!"), codigo);
  if (!cadastrado) {
    strSql = QStringLiteral("select prod_descr from ") + NomeTabela("produtos") + QStringLiteral(" where prod_codigo = ?");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {codigo->text().toUpper()})) return false;
    if (adoRSAux.Eof()) return recusa(QStringLiteral("Não há nenhum produto cadastrado com esse código!"), codigo);
  }
  MensagemStatus(QStringLiteral("Consistindo descrição..."));
  if (descricao->text().trimmed().isEmpty()) return recusa(QStringLiteral("Informe a descrição do produto!"), descricao);
  MensagemStatus(QStringLiteral("Consistindo Quantidade..."));
  if (qtde->valorOuZero().isZero())
    return recusa(QStringLiteral("Informe a Quantidade do produto!") + QChar(10) +
                      QStringLiteral("Falta a quantidade da linha do produto ") + linhaEmDigitacao(codigo, descricao) +
                      QLatin1Char('.'),
                  qtde);
  // Priced by weight with no weight to sell, the line would be worth 0,00.
  const QCheckBox* porPeso = dev ? chkDPeso : chkPeso;
  CaixaNumero* peso = dev ? tdbDPeso : tdbPeso;
  if (porPeso->isChecked() && peso->valorOuZero() <= Currency()) {
    const bool digita = peso->isEnabled();
    return recusa(RegrasVenda::TextoSemPeso(linhaEmDigitacao(codigo, descricao), digita), digita ? peso : codigo);
  }
  return true;
}

QString frmvenVendas::linhaEmDigitacao(const QLineEdit* codigo, const QLineEdit* descricao) const {
  return codigo->text().trimmed().toUpper() + QStringLiteral(" - ") + descricao->text().trimmed();
}

bool frmvenVendas::codigoNaQuantidade() {
  const QString lido = tdbQtde->text().trimmed().toUpper();
  // Only a text the box refuses as a quantity: a number it takes is the quantity typed.
  if (lido.isEmpty() || tdbCodigo->text().trimmed().isEmpty() || tdbQtde->dinheiro()) return false;
  // A code read where the line's quantity was due: the cashier scanned the next product.
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela("produtos") + QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {lido}) || adoRSAux.Eof()) return false;
  tdbQtde->clear();
  vendaMensagem(QStringLiteral("Informe a Quantidade do produto!") + QChar(10) + QStringLiteral("O código ") + lido +
                    QStringLiteral(" foi lido na quantidade da linha do produto ") +
                    linhaEmDigitacao(tdbCodigo, tdbDescricao) +
                    QStringLiteral(": informe a quantidade dessa linha antes de ler o próximo código."),
                "64", QStringLiteral("Novo Item"));
  foco(tdbQtde);
  return true;
}

bool frmvenVendas::consisteDevolvido() { return consisteItem(); }

bool frmvenVendas::consisteServico() {
  auto recusa = [this](const QString& texto, QWidget* w) {
    vendaMensagem(texto, "64", QStringLiteral("Novo Serviço"));
    foco(w);
    return false;
  };
  MensagemStatus(QStringLiteral("Consistindo código..."));
  if (tdbSCodigo->text().trimmed().isEmpty()) return recusa(QStringLiteral("Informe o código do serviço!"), tdbSCodigo);
  strSql = QStringLiteral("select prod_descr from ") + NomeTabela("produtos") +
           QStringLiteral(" where prod_codigo = ? and prod_tipo = 'S'");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {tdbSCodigo->text().toUpper()})) return false;
  if (adoRSAux.Eof()) return recusa(QStringLiteral("Não há nenhum produto cadastrado com esse código!"), tdbSCodigo);
  MensagemStatus(QStringLiteral("Consistindo descrição..."));
  if (tdbSDescricao->text().trimmed().isEmpty())
    return recusa(QStringLiteral("Informe a descrição do serviço!"), tdbSDescricao);
  return true;
}

void frmvenVendas::LimpaItem() {
  parEntrada_.Esquece();
  tetoLido_.reset();
  estoqueLido_.reset();
  for (QLineEdit* e : {tdbCodigo, tdbDescricao, tdbClasFisc, tdbSitTrib, tdbECF}) e->clear();
  for (CaixaNumero* c : {tdbPercetual, tdbVlUnit, tdbQtde, tdbPeso, tdbBruto, tdbAjusteProd, tdbRedIcms, tdbPBICMS,
                         tdbPAICMS, tdbPVICMS, tdbPAIPI, tdbPVIPI, tdbComissao})
    c->setDinheiro(Currency());
  chkPeso->setChecked(false);
}

void frmvenVendas::LimpaDevolvido() {
  tdbDCodigo->clear();
  tdbDDescricao->clear();
  for (CaixaNumero* c : {tdbDVlUnit, tdbDQtde, tdbDPeso, tdbDBruto}) c->setDinheiro(Currency());
  chkDPeso->setChecked(false);
}

void frmvenVendas::LimpaServico() {
  tdbSCodigo->clear();
  tdbSDescricao->clear();
  for (CaixaNumero* c : {tdbSVlUnit, tdbSQtde, tdbSAjusteProd, tdbSPAISS, tdbSPVISS, tdbSComissao}) c->setDinheiro(Currency());
}

namespace {
QVariant vendaVendedor(const QComboBox* c) { return c->currentIndex() >= 0 ? c->currentData() : QVariant(QString()); }
}  // namespace

void frmvenVendas::incluiItem() {
  const Param::UsaLote lote(parEntrada_);  // open since the line's lookup, if there was one
  if (!checaVendedor(cmbColab, tdbColab)) return;
  // The code as the lookups and the line keep it.
  const QString codigo = tdbCodigo->text().toUpper();
  // The store's row of the product joins the product's own: found, the code is registered,
  // unless a message held the window since. The lookup of the same code has read it.
  bool cadastrado = true;
  Currency estoque;
  if (estoqueLido_ && estoqueLido_->produto == codigo) {
    estoque = estoqueLido_->estoque;
  } else {
    strSql = QStringLiteral("select d.prod_estatual from ") + NomeTabela("produtos_detalhe") +
             QStringLiteral(" d inner join ") + NomeTabela("produtos") +
             QStringLiteral(" p on d.prod_codigo = p.prod_codigo where d.prod_codigo = ? and d.emp_codigo = ? and "
                            "d.est_codigo = ?");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {codigo, intEmpresa, intEstab})) return;
    cadastrado = !adoRSAux.Eof();
    estoque = adoRSAux.Eof() ? Currency() : Num(adoRSAux.value("prod_estatual"));
  }
  Currency soma = tdbQtde->valorOuZero();
  for (int l = 1, ultima = xaVendaItens.UpperBound(1); l <= ultima; ++l) {
    const QVariant& c = xaVendaItens(l, 1);
    const bool mesmo = c.typeId() == QMetaType::QString ? *static_cast<const QString*>(c.constData()) == codigo
                                                         : c.toString() == codigo;
    if (mesmo) soma += Num(xaVendaItens(l, 4));
  }
  if (estoque - soma < Currency()) {
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    vendaMensagem(QStringLiteral("Produto ") + codigo + QStringLiteral(" abaixo do estoque!") + QChar(10) + QChar(13) +
                      QStringLiteral("Quantidade de estoque atual é.: ") + estoque.toString(),
                  "16", QStringLiteral("Inclusão Tabela ") + QStringLiteral("pedidos"));
    cadastrado = false;
  }
  if (tetoRecusa(codigo, tdbAjusteProd->valorOuZero(), tdbSubProd->valorOuZero(), tdbPercetual, true)) return;
  if (!consisteItem(cadastrado)) return;
  MensagemStatus(QStringLiteral("Incluindo item..."));
  const int l = xaVendaItens.AppendRow();
  auto& a = xaVendaItens;
  a(l, 0) = QString::number(l);
  a(l, 1) = tdbCodigo->text().toUpper();
  a(l, 2) = tdbDescricao->text().toUpper();
  const CaixaNumero* numeros[] = {tdbVlUnit, tdbQtde, tdbPeso, tdbSubProd, tdbAjusteProd, tdbTotalProd, tdbPBICMS,
                                  tdbPAICMS, tdbPVICMS, tdbPAIPI, tdbPVIPI};
  for (int i = 0; i < 11; ++i) a(l, 3 + i) = numeros[i]->valorOuZero();
  a(l, 14) = Currency();
  a(l, 15) = Currency();
  a(l, 16) = tdbBruto->valorOuZero();
  a(l, 17) = tdbQtde->property("Tag").toString().toLower();
  a(l, 18) = tdbComissao->valorOuZero();
  a(l, 19) = tdbRedIcms->valorOuZero();
  a(l, 20) = tdbClasFisc->text();
  a(l, 21) = tdbSitTrib->text();
  a(l, 22) = tdbECF->text();
  a(l, 23) = vendaVendedor(cmbColab);
  // The rule the entry line priced it by stays with the line.
  a(l, RegrasVenda::kColunaPesoItem) = chkPeso->isChecked() ? 1 : 0;
  grdItens->LinhasIncluidas(l, l);
  grdItens->setLinha(l);
  CalculaTotais();
  TotalizaGradeItens();
  LimpaItem();
  foco(tdbCodigo);
}

void frmvenVendas::incluiServico() {
  if (!checaVendedor(cmbColabSer, tdbcolabSer)) return;
  if (tetoRecusa(tdbSCodigo->text(), tdbSAjusteProd->valorOuZero(), tdbSSubProd->valorOuZero(), tdbSPercentual)) return;
  if (!consisteServico()) return;
  MensagemStatus(QStringLiteral("Incluindo Serviço..."));
  const int l = xaVendaServicos.AppendRow();
  auto& a = xaVendaServicos;
  a(l, 0) = QString::number(l);
  a(l, 1) = tdbSCodigo->text().toUpper();
  a(l, 2) = tdbSDescricao->text().toUpper();
  const CaixaNumero* numeros[] = {tdbSVlUnit, tdbSQtde, tdbSSubProd, tdbSAjusteProd, tdbSTotalProd, tdbSPAISS, tdbSPVISS};
  for (int i = 0; i < 7; ++i) a(l, 3 + i) = numeros[i]->valorOuZero();
  a(l, 10) = tdbSQtde->property("Tag").toString().toLower();
  a(l, 11) = tdbSComissao->valorOuZero();
  a(l, 12) = vendaVendedor(cmbColabSer);
  grdServicos->LinhasIncluidas(l, l);
  grdServicos->setLinha(l);
  CalculaTotais();
  TotalizaGradeServicos();
  LimpaServico();
  foco(tdbSCodigo);
}

void frmvenVendas::incluiDevolvido() {
  if (!checaVendedor(cmbColabDev, tdbColabDev)) return;
  if (!consisteDevolvido()) return;
  MensagemStatus(QStringLiteral("Incluindo item..."));
  const int l = xaVendaDevolvidos.AppendRow();
  auto& a = xaVendaDevolvidos;
  a(l, 0) = QString::number(l);
  a(l, 1) = tdbDCodigo->text().toUpper();
  a(l, 2) = tdbDDescricao->text().toUpper();
  const CaixaNumero* numeros[] = {tdbDVlUnit, tdbDQtde, tdbDPeso, tdbDSubProd, tdbDBruto};
  for (int i = 0; i < 5; ++i) a(l, 3 + i) = numeros[i]->valorOuZero();
  a(l, 8) = tdbDQtde->property("Tag").toString().toLower();
  a(l, 9) = vendaVendedor(cmbColabDev);
  a(l, RegrasVenda::kColunaPesoDevolvido) = chkDPeso->isChecked() ? 1 : 0;
  grdItensDev->LinhasIncluidas(l, l);
  grdItensDev->setLinha(l);
  CalculaTotais();
  RegrasVenda::Mudou(*this, QStringLiteral("tdbSubtotal"));
  TotalizaGradeDevolvidos();
  LimpaDevolvido();
  foco(tdbDCodigo);
}

void frmvenVendas::Incluir() {
  const int pagina = tabDados->currentIndex();
  if (pagina == 0 || pagina == 3) return IncluiVenda();
  if (pagina != 1 && pagina != 2 && pagina != 4) return;
  try {
    if (pagina == 1) incluiItem();
    else if (pagina == 2) incluiServico();
    else incluiDevolvido();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(objectName() + QStringLiteral(".incluir (item)"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    vendaMensagem(QStringLiteral("Não foi possível incluir o item.") + QChar(10) + QChar(13) + vb::Err().Description,
                  "16", QStringLiteral("Pedido"));
    return;
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

// ---- Grids

void frmvenVendas::CalculaItem(int linha) {
  RegrasVenda::CalculaItem(xaVendaItens, linha, RegrasVenda::PesoDaLinha(xaVendaItens, linha, RegrasVenda::kColunaPesoItem));
}

namespace {

// A typed cell that is no number is answered and takes its previous value back.
bool vendaCelulaNumero(QVariant& valor, const QVariant& anterior) {
  const QString t = valor.toString().trimmed();
  if (valor.typeId() != QMetaType::QString || vb::Currency::tryParse(t)) {
    if (valor.typeId() == QMetaType::QString) valor = QVariant::fromValue(*vb::Currency::tryParse(t));
    return true;
  }
  vendaMensagem(QStringLiteral("Valor inválido!"), "64", QStringLiteral("Alteração"));
  valor = anterior;
  return false;
}

}  // namespace

void frmvenVendas::grdItens_BeforeColUpdate(int l, int c, QVariant& valor, bool& cancela) {
  const QVariant anterior = xaVendaItens(l, c);
  if (c != 17) vendaCelulaNumero(valor, anterior);
  if (c == 4 && Num(valor).isZero()) {
    vendaMensagem(QStringLiteral("Quantidade não pode ser zero!"), "64", QStringLiteral("Alteração"));
    valor = anterior;
  }
  const Currency ajuste = c == 7 ? Num(valor) : Num(xaVendaItens(l, 7));
  const Currency subtotal = c == 6 ? Num(valor) : Num(xaVendaItens(l, 6));
  const auto t = RegrasVenda::TetoDaLinha(xaVendaItens(l, 1).toString(), tdbTabela->text());
  if (!t) return;
  if (RegrasVenda::DescontoAcimaDoTeto(ajuste, subtotal, *t)) {
    vendaMensagem(QStringLiteral("Valor do desconto acima do percentual permitido!"), "16", QStringLiteral("Rezeza"));
    cancela = true;
    return;
  }
  if (c == 4 && !blnPesoManual) RegrasVenda::ReescalaPesos(xaVendaItens, l, 5, 16, Num(valor), Num(anterior));
}

void frmvenVendas::grdServicos_BeforeColUpdate(int l, int c, QVariant& valor, bool& cancela) {
  vendaCelulaNumero(valor, xaVendaServicos(l, c));
  const Currency ajuste = c == 6 ? Num(valor) : Num(xaVendaServicos(l, 6));
  const Currency subtotal = c == 5 ? Num(valor) : Num(xaVendaServicos(l, 5));
  const auto t = RegrasVenda::TetoDaLinha(xaVendaServicos(l, 1).toString(), tdbTabela->text());
  if (t && RegrasVenda::DescontoAcimaDoTeto(ajuste, subtotal, *t)) {
    vendaMensagem(QStringLiteral("Valor do desconto acima do percentual permitido!"), "16", QStringLiteral("Rezeza"));
    cancela = true;
  }
}

void frmvenVendas::grdItensDev_BeforeColUpdate(int l, int c, QVariant& valor, bool&) {
  const QVariant anterior = xaVendaDevolvidos(l, c);
  if (c != 8) vendaCelulaNumero(valor, anterior);
  if (c == 4 && Num(valor).isZero()) {
    vendaMensagem(QStringLiteral("Quantidade não pode ser zero!"), "64", QStringLiteral("Alteração"));
    valor = anterior;
  }
  if (c == 4 && !blnPesoManual) RegrasVenda::ReescalaPesos(xaVendaDevolvidos, l, 5, 7, Num(valor), Num(anterior));
}

void frmvenVendas::grdItens_AfterColUpdate(int c) {
  static const QList<int> recalcula = {3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19};
  if (recalcula.contains(c)) CalculaItem(grdItens->Linha());
  CalculaTotais();
  TotalizaGradeItens();
  grdItens->ReBind();
}

void frmvenVendas::grdServicos_AfterColUpdate(int) {
  RegrasVenda::CalculaServico(xaVendaServicos, grdServicos->Linha());
  CalculaTotais();
  TotalizaGradeServicos();
  grdServicos->ReBind();
}

void frmvenVendas::grdItensDev_AfterColUpdate(int c) {
  if (c >= 3 && c <= 7) {
    const int l = grdItensDev->Linha();
    RegrasVenda::CalculaDevolvido(xaVendaDevolvidos, l,
                                  RegrasVenda::PesoDaLinha(xaVendaDevolvidos, l, RegrasVenda::kColunaPesoDevolvido));
  }
  CalculaTotais();
  RegrasVenda::Mudou(*this, QStringLiteral("tdbSubtotal"));
  TotalizaGradeDevolvidos();
  grdItensDev->ReBind();
}

void frmvenVendas::grade_AfterDelete(widgets::ArrayGrid* g) {
  CalculaTotais();
  if (g == grdItens) TotalizaGradeItens();
  else if (g == grdServicos) TotalizaGradeServicos();
  else if (g == grdItensDev) {
    RegrasVenda::Mudou(*this, QStringLiteral("tdbSubtotal"));
    TotalizaGradeDevolvidos();
  }
}

void frmvenVendas::grade_DblClick(widgets::ArrayGrid* g) {
  const int l = g->Linha();
  if (!g->array() || l < 1 || l > g->array()->UpperBound(1)) return;
  objFormAtivo = this;
  if (g == grdItens || g == grdServicos) {
    frmvenVendasItem d;
    d.tdbDescItem->setPlainText(NuloTexto((*g->array())(l, 2)));
    ui::modals().exec(d);
  } else if (g == grdTaxa && !NuloTexto(xaVendaTaxas(l, 2)).isEmpty()) {
    frmvenVendasItemTaxa d;
    d.tdbDescItem->setPlainText(NuloTexto(xaVendaTaxas(l, 1)));
    ui::modals().exec(d);
  }
}

// ---- Totals, footers, general discount, calculator

void frmvenVendas::CalculaTotais() {
  const auto t = RegrasVenda::CalculaTotais(xaVendaItens, xaVendaServicos, xaVendaDevolvidos, xaVendaTaxas,
                                            tdbFrete->valorOuZero());
  tdbTotDev->setDinheiro(t.devolvidos);
  dblTotalServicos = t.totalServicos;
  tdbSubtotal->setDinheiro(t.subtotal);
  grdTaxa->ReBind();
}

void frmvenVendas::mostraRodape(widgets::ArrayGrid* g, const QHash<int, QString>& r) {
  for (auto it = r.cbegin(); it != r.cend(); ++it) g->setRodape(it.key(), it.value());
}

void frmvenVendas::TotalizaGradeItens() { mostraRodape(grdItens, RegrasVenda::RodapeItens(xaVendaItens)); }
void frmvenVendas::TotalizaGradeServicos() { mostraRodape(grdServicos, RegrasVenda::RodapeServicos(xaVendaServicos)); }
void frmvenVendas::TotalizaGradeDevolvidos() {
  mostraRodape(grdItensDev, RegrasVenda::RodapeDevolvidos(xaVendaDevolvidos));
}

void frmvenVendas::cmdCalcula_Click() {
  const Currency c = RegrasVenda::TetoParametro();
  grdItens->ReBind();
  const auto r = RegrasVenda::DescontoGeral(
      xaVendaItens, tdbDescontogeral->valorOuZero(),
      [&](int l) { return RegrasVenda::TetoDaLinha(c, xaVendaItens(l, 1).toString(), tdbTabela->text()); },
      [&](int l) { return RegrasVenda::PesoDaLinha(xaVendaItens, l, RegrasVenda::kColunaPesoItem); });
  if (r == RegrasVenda::ResultadoDesconto::SemProdutos) {
    vendaMensagem(QStringLiteral("Não existem produtos para serem calculados!"), "64", QStringLiteral("Rezeza"));
    return;
  }
  if (r == RegrasVenda::ResultadoDesconto::Interrompido) return;
  CalculaTotais();
  TotalizaGradeItens();
  grdItens->ReBind();
}

void frmvenVendas::tdbAjuste_F5() {
  objFormAtivo = this;
  frmvenCalcAjuste d;
  ui::modals().exec(d);
}
