// The order-slip sale's product entry, item grid and totals: leprodutos and the product and
// price fields, the line rules of a new line, the grid edits, the commission, the totals,
// the footer, the general adjustment and the general discount.

#include "sales/slip/frmvenVendasComanda.h"

#include "common/TrabalhoSessao.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Convert.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenCalcAjuste.h"
#include "sales/slip/RegrasComanda.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FuncoesDiv;
using namespace Comanda;
using RegrasVenda::Num;
using vb::Currency;

namespace {

const QString kComandaTitulo = QStringLiteral("Rezeza");

}  // namespace

// ---- Product field and price field

void frmvenVendasComanda::tdbDescricao_KeyEnter() {
  const QString texto = tdbDescricao->text();
  if (texto.trimmed().isEmpty()) return;
  tdbCodigo->setText(texto);
  // The agreement of the last card read may restrict its products (numeric codes only): judged
  // in the line's own read, before anything else of it.
  bool recusado = false;
  if (leLinha(vb::parseNumber(texto.trimmed()) ? std::optional<QString>(texto) : std::nullopt, &recusado) ||
      recusado)
    return;
  RegrasVenda::BuscaDescricao busca;
  RegrasVenda::ValidaDescricao(
      texto, tdbCodigo, busca, [this] { leprodutos(); },
      [this] {
        blnBuscaDireta = true;
        objFormAtivo = this;
        if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(w);
        objFormAtivo = this;
      });
  foco(tdbDescricao);
}

void frmvenVendasComanda::tdbPreco_KeyEnter() {
  if (tdbPreco->valorOuZero() <= Currency()) return foco(tdbQtde);
  tdbCodigo->setText(tdbDescricao->text());
  objFormAtivo = this;
  if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(w);
  objFormAtivo = this;
  tdbPreco->setDinheiro(Currency());
  foco(tdbDescricao);
}

// ---- The entry routine

bool frmvenVendasComanda::descontoEfetivo(int departamento, Currency tetoDoProduto, Currency& p) {
  p = tdbDescontogeral->valorOuZero();
  if (!RegrasVenda::DescontoPermitido(RegrasVenda::DescontoComanda, departamento)) {
    tdbDescontogeral->setDinheiro(Currency());
    aviso(QStringLiteral("O departamento a que pertence esse produto não permite descontos."), "64",
                    QStringLiteral("Aviso"));
    cmdCalcula->setVisible(false);
    p = Currency();
  }
  if (RegrasComanda::DescontoFixoConvenio(intConvenioComunix, departamento)) return true;
  const Currency parametro = RegrasVenda::TetoParametro();
  if (RegrasComanda::AcimaDoTeto(p, parametro == RegrasVenda::TetoPorProduto ? tetoDoProduto : parametro)) {
    aviso(QStringLiteral("Valor do desconto acima do percentual permitido!"), "16", kComandaTitulo);
    return false;
  }
  return true;
}

QString frmvenVendasComanda::marcaReceita(const QString& descricao) {
  if (intConvenioComunix != 390 && intConvenioComunix != 408) return QStringLiteral("N");
  if (blnCartaoComunixAtivo) {
    const int r = ui::MsgBox(QStringLiteral("O Medicamento ") + tdbCodigo->text() + QStringLiteral(" - ") +
                                 descricao.toUpper() + QStringLiteral(" possui RECEITA? "),
                             ui::YesNo | ui::Question, QStringLiteral("Venda convênio"));
    return r == ui::Yes ? QStringLiteral("S") : QStringLiteral("N");
  }
  return blnTodosComReceitaComunix ? QStringLiteral("S") : QStringLiteral("N");
}

bool frmvenVendasComanda::leprodutos() { return leLinha(std::nullopt, nullptr); }

bool frmvenVendasComanda::leLinha(const std::optional<QString>& codigoConvenio, bool* recusado) {
  parEntrada_.Le({Param::UsaBalanca, Param::VariosModelosImpressora, Param::TotalizadorECF, Param::TipoComissao,
                  Param::VendedorPorItem, Param::TetoDesconto, Param::AvisoEstoqueBaixo, Param::DescontoPorDepartamento,
                  Param::DepartamentosComDesconto, Param::ComandaDuplicaItens});
  const Param::UsaLote usaLote(parEntrada_);
  // 1. A weighed-goods label names the product and its price.
  const auto etiqueta = RegrasVenda::LeQtdeEtiqueta(tdbCodigo->text(), int(vb::Val(tdbTabela->text())));
  if (etiqueta && etiqueta->falhou) return true;
  const QString codigoLinha = etiqueta ? etiqueta->produto : tdbCodigo->text();
  // 2. The product, with its price and cost, ceiling, tax and commission, in one read.
  RegrasVenda::EntradaLinhaVenda entrada;
  entrada.codigo = codigoLinha.toUpper();
  if (cmbTabela->currentIndex() >= 0) entrada.tabela = cmbTabela->currentData();
  entrada.data = tdbDataPed->data().value_or(QDate());
  entrada.tabelaTeto = tdbTabela->text();
  entrada.comissao = entradaComissao(codigoLinha);
  entrada.janela = objectName();
  if (codigoConvenio) {
    entrada.convenio = int(intConvenioComunix);
    entrada.codigoConvenio = *codigoConvenio;
  }
  const auto linha = RegrasVenda::LeLinhaVenda(entrada);
  if (!linha || linha->convenioRecusa) {
    // An agreement's judgement not read stops the entry as its refusal does.
    if (recusado && codigoConvenio) *recusado = true;
    return !linha && !codigoConvenio;
  }
  if (etiqueta) {
    tdbQtde->setDinheiro(etiqueta->qtde);
    tdbCodigo->setText(etiqueta->produto);
  }
  const QString codigo = tdbCodigo->text().toUpper();
  const RegrasVenda::ProdutoLinha* produto = &linha->produto;
  if (!produto->achou) return false;
  const QString descricao = produto->descricao.toUpper();
  const QString unidade = produto->unidade.trimmed();
  const bool porPeso = produto->calcPeso;
  const Currency pesoLiq = produto->pesoLiq, pesoBruto = produto->pesoBruto;
  const bool controlado = produto->controlado;
  const int departamento = produto->departamento;
  const QVariant prodEcf = produto->prodEcf;
  const Currency estoque = produto->estoque;
  // Priced by weight with no weight of its pieces, a typed quantity of pieces has no value (a
  // label's quantity is the weight itself).
  if (porPeso && pesoLiq <= Currency() && !etiqueta) {
    aviso(RegrasVenda::TextoSemPeso(codigo + QStringLiteral(" - ") + descricao, false), "64", kComandaTitulo);
    return true;
  }

  // 3. The batch of a controlled medicine.
  QString lote;
  if (controlado) {
    lote = ui::InputBox(QStringLiteral("Digite o lote do Produto"), QStringLiteral("Lote do Produto"), QStringLiteral("0"))
               .trimmed();
    if (lote.isEmpty()) {
      aviso(QStringLiteral("O lote não pode estar em braco!"), "16", kComandaTitulo);
      return true;
    }
    if (lote.size() > 20) {
      aviso(QStringLiteral("O lote deve conter no máximo 20 caracteres!"), "16", kComandaTitulo);
      return true;
    }
  }
  // 4. Salesperson.
  if (Param::LeParametro(Param::VendedorPorItem) == QLatin1String("S")) {
    MensagemStatus(QStringLiteral("Consistindo vendedor..."));
    if (cmbVendedor->currentIndex() < 0) {
      aviso(QStringLiteral("Você deve selecionar o vendedor!"), "16", kComandaTitulo);
      return true;
    }
  }
  // 5. Price table.
  if (cmbTabela->currentIndex() < 0) {
    aviso(QStringLiteral("Você deve selecionar a tabela de preços!"), "16", kComandaTitulo);
    if (tdbTabela->isEnabled()) foco(tdbTabela);
    return true;
  }
  // 6. Stock warning (the entry goes on).
  if (Param::LeParametro(Param::AvisoEstoqueBaixo, true) == QLatin1String("S") &&
      estoque < RegrasComanda::QtdeDoProduto(venda.XAItens, codigo) + Currency(1)) {
    QApplication::restoreOverrideCursor();
    MensagemStatus(QString());
    aviso(QStringLiteral("Produto ") + codigo + QStringLiteral(" abaixo do estoque!\n\r") +
                        QStringLiteral("Quantidade de estoque atual é.: ") + vb::CStr(estoque),
                    "64", QStringLiteral("Inclusão Tabela pedidos"));
  }
  // 7. Discount.
  Currency p;
  if (!descontoEfetivo(departamento, linha->teto, p)) return true;
  const Currency qtde = tdbQtde->valorOuZero();
  const bool devolvido = chkDevolvido->isChecked();

  // 8. A repeated product joins its line (with the same returned flag).
  if (Param::LeParametro(Param::ComandaDuplicaItens) == QLatin1String("N") && venda.Linhas() > 0) {
    const QList<int> linhas = RegrasComanda::LinhasDoProduto(venda.XAItens, codigo, devolvido);
    for (int l : linhas) {
      RegrasComanda::SomaQtde(venda.XAItens, l, qtde, tdbDescontogeral->text());
      grdItens->LinhasAlteradas(l, l);
    }
    if (!linhas.isEmpty()) {
      mostraLinhas();
      return true;
    }
  }

  // 9. A new line, assembled apart and appended only when complete.
  MensagemStatus(QStringLiteral("Incluindo item..."));
  xarray::XArray n(1, 1, 0, kUltimaColunaItens);
  n(1, ItReceita) = marcaReceita(descricao);
  n(1, ItItem) = QString::number(venda.Linhas() + 1);
  n(1, ItCodigo) = codigo;
  n(1, ItDescricao) = descricao;
  n(1, ItQtde) = RegrasComanda::TextoQtde(qtde);
  // A product priced by weight sells the weight of its pieces; another keeps its unit weight.
  const Currency liquido = porPeso ? pesoLiq * qtde : pesoLiq;
  n(1, ItPesoLiq) = RegrasComanda::TextoQtde(liquido);
  n(1, ItAliqIss) = n(1, ItValorIss) = RegrasComanda::TextoMoeda(Currency());
  n(1, ItPesoBruto) = RegrasComanda::TextoQtde(porPeso ? pesoBruto * qtde : pesoBruto);
  n(1, ItPorPeso) = porPeso ? 1 : 0;
  n(1, ItUnidade) = unidade;
  n(1, ItVendedor) = cmbVendedor->currentIndex() >= 0 ? cmbVendedor->currentData().toString() : QString();
  n(1, ItDevolvido) = devolvido ? 1 : 0;
  n(1, ItLote) = lote;
  n(1, ItCodigoSec) = n(1, ItDescricaoSec) = QString();
  const QString varios = Param::LeParametro(Param::VariosModelosImpressora, true);
  n(1, ItEcf) = RegrasVenda::TotalizadorEcf(
      Param::LeParametro(Param::TotalizadorECF, true, varios == QLatin1String("N") ? QString() : strEstacao), prodEcf);

  // Unit price: the table's (promotion included), or the last cost in transfer mode.
  std::optional<Currency> unitario;
  if (venda.Cupom_NF != QLatin1String("T")) {
    if (linha->preco.achou) unitario = linha->preco.unitario;
  } else {
    if (linha->temCusto) {
      const QVariant& custo = linha->ultimoCusto;
      if (NuloTexto(custo).isEmpty() || Num(custo) <= Currency()) {
        aviso(QStringLiteral("Produto sem o último custo cadastrado."), "64", ui::App::EXEName());
        return true;
      }
      unitario = Num(custo);
    }
  }
  if (!unitario) {
    for (int c : {ItUnitario, ItSubtotal, ItAjusteValor, ItTotal}) n(1, c) = RegrasComanda::TextoMoeda(Currency());
    n(1, ItAjustePerc) = RegrasComanda::TextoPercentual(Currency());
  } else {
    Currency u = *unitario;
    Currency subtotal = RegrasVenda::ValorItem(u, RegrasVenda::PesoDaLinha(n, 1, ItPorPeso) ? Num(n(1, ItPesoLiq)) : qtde);
    if (venda.blnVendaFarmaciaPopular) {
      strSql = QStringLiteral("select Valor_Parc_Paciente from ") + NomeTabela("spool_farmaciapopularconfirma") +
               QStringLiteral(" where Prod_Codigo = ? and estacao = ?");
      db::Recordset rsPopular;
      if (!abretabela(rsPopular, strSql, cnnBanco, 1, {codigo, TrabalhoSessao::Chave(QStringLiteral("spool_farmaciapopularconfirma"))})) return true;
      // The programme's own medicines at the patient's share; any other product (the flag stays
      // for the window's life, the rows do not) at its own price.
      if (!rsPopular.Eof()) u = subtotal = Num(rsPopular.value(0));
    }
    n(1, ItUnitario) = RegrasComanda::TextoMoeda(u);
    n(1, ItSubtotal) = RegrasComanda::TextoMoeda(subtotal);
    const auto fixo = RegrasComanda::DescontoFixoConvenio(intConvenioComunix, departamento);
    const Currency q = fixo && venda.Cupom_NF != QLatin1String("T") ? -*fixo : tdbDescontogeral->valorOuZero();
    RegrasComanda::PreencheAjuste(n, 1, subtotal, q);
  }
  // Tax row of the customer's state.
  RegrasComanda::PreencheImposto(n, 1, linha->imposto);
  // Commission.
  venda.dblPercComissao = RegrasVenda::ComissaoDaLinha(*linha, entrada);
  n(1, ItComissao) = RegrasComanda::TextoMoeda(Currency(venda.dblPercComissao));

  const int r = venda.XAItens.AppendRow();
  for (int c = 0; c <= kUltimaColunaItens; ++c) venda.XAItens(r, c) = n(1, c);
  grdItens->LinhasIncluidas(r, r);
  mostraLinhas();
  return true;
}

void frmvenVendasComanda::mostraLinhas() {
  // 10. The grid (told of the rows that changed) on the last line; the entry fields are
  // ready for the next product.
  grdItens->setLinha(venda.XAItens.UpperBound(1));
  CalculaTotais();
  TotalizaGradeItens();
  tdbCodigo->clear();
  tdbDescricao->clear();
  tdbQtde->setDinheiro(Currency(1));
  MensagemStatus(QString());
}

RegrasVenda::EntradaComissao frmvenVendasComanda::entradaComissao(const QString& codigoLinha) const {
  RegrasVenda::EntradaComissao e;
  e.doctoCliente = tdbDoctoClien->text();
  e.produto = codigoLinha;
  if (cmbVendedor->currentIndex() >= 0) e.vendedor = cmbVendedor->currentData().toInt();
  if (cmbCP->currentIndex() >= 0) e.condicao = cmbCP->currentData();
  if (cmbTabela->currentIndex() >= 0) e.tabela = cmbTabela->currentData();
  return e;
}

void frmvenVendasComanda::checacomissao(const QString& departamento) {
  RegrasVenda::EntradaComissao e = entradaComissao(tdbCodigo->text());
  e.departamento = departamento;
  if (const auto p = RegrasVenda::ChecaComissao(e, objectName())) venda.dblPercComissao = *p;
}

// ---- Grid edits

void frmvenVendasComanda::CalculaItem(int linha, int coluna) { RegrasComanda::CalculaItem(venda.XAItens, linha, coluna); }

void frmvenVendasComanda::grdItens_BeforeColEdit(int coluna, bool& cancela) {
  if (coluna == ItUnitario && Param::LeParametro(Param::AlteraValorUnitario) == QLatin1String("N")) {
    aviso(QStringLiteral("Não é permitido alterar o valor unitário do produto!"), "64", QStringLiteral("Pedidos"));
    cancela = true;
  }
}

void frmvenVendasComanda::grdItens_BeforeColUpdate(int linha, int coluna, QVariant& valor, bool& cancela) {
  xarray::XArray& a = venda.XAItens;
  const QVariant antigo = a(linha, coluna);
  if (coluna != ItUnidade && !vb::parseNumber(valor.toString().trimmed())) {
    aviso(QStringLiteral("Valor inválido!"), "64", QStringLiteral("Alteração"));
    valor = antigo;
  }
  if (coluna == ItQtde && Num(valor).isZero()) {
    aviso(QStringLiteral("Quantidade não pode ser zero!"), "64", QStringLiteral("Alteração"));
    valor = antigo;
  }
  const Currency pct = coluna == ItAjustePerc
                           ? Num(valor)
                           : RegrasComanda::PercentualDaLinha(coluna == ItAjusteValor ? Num(valor) : Num(a(linha, ItAjusteValor)),
                                                              Num(a(linha, ItSubtotal)));
  if (const auto t = RegrasVenda::TetoDaLinha(a(linha, ItCodigo).toString(), tdbTabela->text()); t && RegrasComanda::AcimaDoTeto(pct, *t)) {
    aviso(QStringLiteral("Valor do desconto acima do percentual permitido!"), "16", kComandaTitulo);
    cancela = true;
    return;
  }
  if (coluna == ItQtde && !venda.blnAlteraPeso)
    RegrasVenda::ReescalaPesos(a, linha, ItPesoLiq, ItPesoBruto, Num(valor), Num(antigo));
  // A number typed in a cell keeps the cell's text form.
  if (coluna != ItUnidade && vb::parseNumber(valor.toString().trimmed())) {
    const bool qtde = coluna == ItQtde || coluna == ItPesoLiq || coluna == ItPesoBruto;
    valor = coluna == ItAjustePerc ? RegrasComanda::TextoPercentual(Num(valor))
            : qtde                 ? RegrasComanda::TextoQtde(Num(valor))
                                   : RegrasComanda::TextoMoeda(Num(valor));
  }
  for (int c : {ItPesoLiq, ItPesoBruto})
    if (a(linha, c).typeId() != QMetaType::QString) a(linha, c) = RegrasComanda::TextoQtde(Num(a(linha, c)));
}

void frmvenVendasComanda::grdItens_AfterColUpdate(int coluna, int linha) {
  static const QList<int> recalcula = {3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 25};
  if (linha < 0) linha = grdItens->Linha();
  if (recalcula.contains(coluna) && linha >= venda.XAItens.LowerBound(1) && linha <= venda.XAItens.UpperBound(1))
    CalculaItem(linha, coluna);
  CalculaTotais();
  TotalizaGradeItens();
  grdItens->ReBind();
}

// ---- Totals

void frmvenVendasComanda::CalculaTotais() {
  const RegrasComanda::Totais t = RegrasComanda::CalculaTotais(venda.XAItens);
  const Currency economia = RegrasComanda::Economia(t, tdbAjuste->valorOuZero());
  const bool mostra = economia > Currency();
  tdbEconomia->setDinheiro(mostra ? economia : Currency());
  tdbEconomia->setVisible(mostra);
  lblEconomia->setVisible(mostra);
  tdbSubtotal->setDinheiro(t.subtotal);
  tdbTotDev->setDinheiro(t.devolvido);
}

void frmvenVendasComanda::TotalizaGradeItens() {
  const QHash<int, QString> r = RegrasComanda::Rodape(venda.XAItens);
  for (auto i = r.begin(); i != r.end(); ++i) grdItens->setRodape(i.key(), i.value());
}

void frmvenVendasComanda::tdbAjuste_Change() {
  CalculaTotais();
  mostraTotal();
}

void frmvenVendasComanda::tdbSubtotal_Change() {
  const Currency ajuste = tdbSubtotal->valorOuZero() * Num(tdbAjuste->property("Tag")) / 100;
  const bool igual = ajuste == tdbAjuste->valorOuZero() && !tdbAjuste->text().isEmpty();
  tdbAjuste->setDinheiro(ajuste);
  // The same adjustment still gives the total of the new subtotal.
  if (igual) mostraTotal();
}

void frmvenVendasComanda::mostraTotal() {
  tdbTotal->setDinheiro(tdbSubtotal->valorOuZero() + tdbAjuste->valorOuZero() - tdbTotDev->valorOuZero());
}

void frmvenVendasComanda::tdbTotal_Change() {
  // The instalments follow the total.
  calcTrevalo(tdbTotal->valorOuZero());
  cmbCP_Click();
}

void frmvenVendasComanda::calcTrevalo(Currency total) {
  if (!RegrasComanda::EmpresaCalcTrevalo(intEmpresa)) return;
  totalCalculadora.grava(intEmpresa, vb::CStr(total));
}

void frmvenVendasComanda::tdbAjuste_Tecla(int tecla) {
  const Currency v = tdbAjuste->valorOuZero();
  if (tecla == Qt::Key_Escape) {
    if (v < Currency()) tdbAjuste->setDinheiro(-v);
  } else if (v > Currency()) {
    tdbAjuste->setDinheiro(-v);
  }
  foco(tdbCP);
}

void frmvenVendasComanda::tdbDescontogeral_Tecla(int tecla) {
  const Currency v = tdbDescontogeral->valorOuZero();
  if (tecla == Qt::Key_Escape) {
    if (v < Currency()) tdbDescontogeral->setDinheiro(-v);
    foco(tdbDescricao);
    return;
  }
  if (v > Currency()) tdbDescontogeral->setDinheiro(-v);
  foco(tdbDescricao);
  if (venda.dblDescontoConvenio.abs() > tdbDescontogeral->valorOuZero().abs()) {
    aviso(QStringLiteral("Desconto não permitido. Valor abaixo do mínimo contratado pela empresa."), "16",
                    QStringLiteral("Mensagem"));
    tdbDescontogeral->setDinheiro(venda.dblDescontoConvenio);
  }
}

void frmvenVendasComanda::cmdCalcula_Click() {
  grdItens->ReBind();
  if (venda.Linhas() == 0) {
    aviso(QStringLiteral("Não existem produtos para serem calculados!"), "64", kComandaTitulo);
    return;
  }
  const auto r = RegrasComanda::DescontoGeral(venda.XAItens, tdbDescontogeral->valorOuZero(),
                                              [this](int l) { return RegrasVenda::TetoDaLinha(venda.XAItens(l, ItCodigo).toString(), tdbTabela->text()); });
  if (r != RegrasVenda::ResultadoDesconto::Aplicado) return;
  CalculaTotais();
  TotalizaGradeItens();
  grdItens->ReBind();
}

// ---- Field keys

void frmvenVendasComanda::calculadora() {
  // The calculator writes its result into this window's tdbAjuste when it closes.
  objFormAtivo = this;
  frmvenCalcAjuste d;
  ui::modals().exec(d);
}

bool frmvenVendasComanda::eventFilter(QObject* o, QEvent* e) {
  if (filtroPagamentoCliente(o, e)) return true;
  if (filtroNumeros(o, e)) return true;
  if (e->type() == QEvent::FocusIn && (o == tdbSubtotal || o == tdbTotal)) {
    QMetaObject::invokeMethod(this, [this] { foco(tdbAjuste); }, Qt::QueuedConnection);
    return false;
  }
  if (e->type() == QEvent::MouseButtonDblClick) {
    if (o == lblMensagem1 || o == lblMensagem2) {
      if (QWidget* w = Formularios::Cria(QStringLiteral("frmConfMensage"))) Formularios::MostraModal(w);
      return true;
    }
    if (o == tdbAjuste) {
      calculadora();
      return true;
    }
  }
  if (e->type() == QEvent::FocusOut && o == tdbTabela) {
    cmbTabela->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbTabela, int(vb::Val(tdbTabela->text()))));
    return false;
  }
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  const bool esc = k->key() == Qt::Key_Escape;
  if (o == tdbDescricao) {
    if (esc) {
      foco(tdbAjuste);
      return true;
    }
    if (enter) {
      tdbDescricao_KeyEnter();
      return true;
    }
    if ((k->modifiers() & Qt::ControlModifier) && k->key() == Qt::Key_F) {
      telefones();
      return true;
    }
  } else if (o == tdbPreco && enter) {
    tdbPreco_KeyEnter();
    return true;
  } else if (o == tdbQtde && enter) {
    foco(tdbDescontogeral);
    return true;
  } else if (o == tdbAjuste && k->key() == Qt::Key_F5) {
    calculadora();
    return true;
  } else if (o == tdbAjuste && (enter || esc)) {
    tdbAjuste_Tecla(k->key());
    return true;
  } else if (o == tdbDescontogeral && (enter || esc)) {
    tdbDescontogeral_Tecla(k->key());
    return true;
  }
  return QWidget::eventFilter(o, e);
}
