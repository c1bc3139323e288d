#include "sales/transfers/frmvenVendasTransferencia.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/layout/ControleScript.h"
#include "common/regras/Impressoras.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"
#include "printing/ImpPedOrc.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using vb::Currency;
namespace Rt = RegrasTransferencia;

frmvenVendasTransferencia::frmvenVendasTransferencia(QWidget* parent)
    : TelaTransferencia(QStringLiteral("frmvenVendasTransferencia"), QStringLiteral("Transferência"),
                        {QStringLiteral("Nº. Pedido"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                         QStringLiteral("Qtd"), QStringLiteral("Vl. Unit"), QStringLiteral("Vl. Total")},
                        parent) {
  setProperty("Tag", QString());
  tdbNPedido->setMascara(QStringLiteral("9999999"));
  optLeitor = new QRadioButton(QStringLiteral("Leitor Código Barras"), this);
  optLeitor->setObjectName(QStringLiteral("optLeitor"));
  optManual = new QRadioButton(QStringLiteral("Informar Manualmente"), this);
  optManual->setObjectName(QStringLiteral("optManual"));
  optLeitor->setChecked(true);
  tdbCodigo = new QLineEdit(this);
  tdbCodigo->setObjectName(QStringLiteral("tdbCodigo"));
  tdbVlUnit = new CaixaNumero(this, QStringLiteral("####,##0.00"));
  tdbVlUnit->setObjectName(QStringLiteral("tdbVlUnit"));
  BTN_Finalizar = new QPushButton(QStringLiteral("Finalizar"), this);
  BTN_Finalizar->setObjectName(QStringLiteral("BTN_Finalizar"));
  scScript = new ImpPedOrc::ControleScript(this);

  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(cabecalho(QStringLiteral("Nat. Oper.:")));
  corpo->addWidget(ucsCliFor);
  auto* modo = new QGroupBox(QStringLiteral("Digitação :"));
  auto* lm = new QHBoxLayout(modo);
  lm->addWidget(optLeitor);
  lm->addWidget(optManual);
  corpo->addWidget(modo);
  corpo->addLayout(linhaEntrada(tdbCodigo, tdbVlUnit));
  corpo->addWidget(grdTransferencia, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(lblTotal, 1);
  rodape->addWidget(BTN_Finalizar);
  corpo->addLayout(rodape);

  grdTransferencia->setPermiteExcluir(true);
  grdTransferencia->setAntesDeExcluir([this] {
    grdTransferencia_BeforeDelete();
    return false;  // the window deleted (or kept) the line itself
  });
  connect(BTN_Finalizar, &QPushButton::clicked, this, &frmvenVendasTransferencia::BTN_Finalizar_Click);
  for (QRadioButton* o : {optLeitor, optManual})
    connect(o, &QRadioButton::clicked, this, [this] { blnQtdConfirmada = false; });
  for (QWidget* w : std::initializer_list<QWidget*>{tdbNPedido, tdbComplemento, tdbData, tdbVend, cmbVendedor,
                                                    cmbNatOperacao, tdbCP, cmbCondicoes, tdbCodigo, tdbDescricao,
                                                    tdbVlUnit, tdbQtd})
    w->installEventFilter(this);
  connect(tdbVend, &QLineEdit::textEdited, this, [this] {
    cmbVendedor->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbVendedor, int(vb::Val(tdbVend->text()))));
  });

  ProtocoloBotoes::Participa(this, nullptr, ProtocoloBotoes::SemTeclas);
  if (!CarregaListas()) return;
  tdbData->setData(ui::clock().today());
  LimpaCabecalho();
}

QString frmvenVendasTransferencia::codigoEntrada() const { return tdbCodigo->text(); }
QString frmvenVendasTransferencia::precoEntrada() const { return tdbVlUnit->text(); }
void frmvenVendasTransferencia::focoAposParte() { foco(tdbCodigo); }
bool frmvenVendasTransferencia::modoLeitor() const { return optLeitor->isChecked(); }

bool frmvenVendasTransferencia::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    ProtocoloBotoes::Ativada(this);
    foco(tdbVend);
  }
  return TelaTransferencia::event(e);
}

bool frmvenVendasTransferencia::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut && o == cmbVendedor) {
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && cmbVendedor->currentText().isEmpty())
      tdbVend->clear();
    return false;
  }
  if (e->type() != QEvent::KeyPress) return TelaTransferencia::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  if (o == tdbCodigo) {
    if (tdbCodigo->text().isEmpty()) {
      foco(tdbDescricao);
    } else if (!leprodutos()) {
      LocalizarInserirProduto();
      if (!modoLeitor()) foco(tdbQtd);
    }
    return true;
  }
  if (o == tdbDescricao) {
    if (tdbDescricao->text().isEmpty()) foco(tdbVlUnit);
    else if (!leprodutos()) LocalizarInserirProduto();
    return true;
  }
  if (o == tdbVlUnit) {
    foco(tdbQtd);
    return true;
  }
  if (o == tdbQtd) {
    if (!modoLeitor()) {
      consisteCampo();
      if (blnCamposOk) {
        blnQtdConfirmada = true;
        leprodutos();
      }
    }
    return true;
  }
  const std::pair<QObject*, QWidget*> caminho[] = {
      {tdbNPedido, tdbComplemento}, {tdbComplemento, tdbData}, {tdbData, tdbVend},   {tdbVend, cmbVendedor},
      {cmbVendedor, cmbNatOperacao}, {cmbNatOperacao, tdbCP},  {tdbCP, cmbCondicoes}, {cmbCondicoes, ucsCliFor}};
  for (auto [de, para] : caminho)
    if (o == de) {
      if (o == cmbVendedor) cmbVendedor_Click();
      if (o == cmbCondicoes) cmbCondicoes_Click();
      foco(para == ucsCliFor ? static_cast<QWidget*>(ucsCliFor->txtNome) : para);
      return true;
    }
  return false;
}

// ---- Product lookups

bool frmvenVendasTransferencia::leprodutos() {
  strSql = QStringLiteral("select a.prod_codigo, a.prod_descr, b.pre_valor, c.prod_ultcusme from") + NomeTabela("produtos") +
           QStringLiteral("a inner join") + NomeTabela("precos") + QStringLiteral("b on a.prod_codigo = b.prod_codigo inner join") +
           NomeTabela("produtos_detalhe") +
           QStringLiteral("c on a.prod_codigo = c.prod_codigo where c.emp_codigo = ? and c.est_codigo = ?");
  QVariantList v{int(intEmpresa), int(intEstab)};
  if (!tdbCodigo->text().isEmpty()) {
    strSql += QStringLiteral(" and a.prod_codigo like ?");
    v << tdbCodigo->text();
  }
  if (!tdbDescricao->text().isEmpty()) {
    strSql += QStringLiteral(" and a.prod_descr_busca like ?");
    v << TextoBusca(tdbDescricao->text());
  }
  if (v.size() == 2) return false;
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 1, v) || rs.Eof()) return false;
  tdbCodigo->setText(NuloTexto(rs.value("prod_codigo")));
  tdbDescricao->setText(NuloTexto(rs.value("prod_descr")));
  const QVariant custo = rs.value("prod_ultcusme");
  tdbVlUnit->setValor(custo.isNull() ? QVariant(0) : custo);
  if (modoLeitor()) {
    Incluir();
    return true;
  }
  if (blnQtdConfirmada) {
    Incluir();
    blnQtdConfirmada = false;
    return true;
  }
  return false;
}

bool frmvenVendasTransferencia::buscaAmpla(db::Recordset& rs, bool ambas) {
  strSql = QStringLiteral("select a.prod_codigo, a.prod_descr, b.pre_valor, c.prod_ultcusme from") + NomeTabela("produtos") +
           QStringLiteral("a inner join") + NomeTabela("precos") + QStringLiteral("b on a.prod_codigo = b.prod_codigo inner join") +
           NomeTabela("produtos_detalhe") +
           QStringLiteral("c on a.prod_codigo = c.prod_codigo where c.emp_codigo = ? and c.est_codigo = ?");
  QVariantList v{int(intEmpresa), int(intEstab)};
  filtroProduto(strSql, v, ambas);
  return abretabela(rs, strSql, cnnBanco, 1, v);
}

void frmvenVendasTransferencia::LocalizarInserirProduto() {
  // The price is the last cost when the parameter says transfers go at cost; the quantity 1.
  const bool pesquisou = localizaProduto(
      [this](db::Recordset& rs, bool ambas) { return buscaAmpla(rs, ambas); },
      [this](db::Recordset& rs) {
        tdbCodigo->setText(NuloTexto(rs.value("prod_codigo")));
        tdbDescricao->setText(NuloTexto(rs.value("prod_descr")));
        const bool custo = Param::LeParametro(Param::TransferenciaPrecoCusto, true) == QLatin1String("S");
        const QVariant p = rs.value(custo ? "prod_ultcusme" : "pre_valor");
        tdbVlUnit->setValor(p.isNull() ? QVariant(0) : p);
        tdbQtd->setValor(1);
      },
      tdbCodigo, false);
  if (pesquisou) leprodutos();
}

// ---- Recording

void frmvenVendasTransferencia::consisteCampo() {
  blnCamposOk = confere({
      {QStringLiteral("Consistindo Número do Pedido..."), nullptr, QString()},
      checaVendedor(),
      checaNatureza(),
      checaCondicao(),
      checaProduto(tdbCodigo),
      {QStringLiteral("Consistindo o Preço Produto..."),
       [this] { return tdbVlUnit->text().trimmed().isEmpty() || tdbVlUnit->valorOuZero().isZero(); },
       QStringLiteral("Voce deve preencher o Preço do Produto!!!"), tdbVlUnit},
  });
  if (!blnCamposOk) return;
  // The quantity here is always 1.
  tdbQtd->setValor(1);
  blnCamposOk = confere({checaCliente()});
}

void frmvenVendasTransferencia::Incluir() {
  consisteCampo();
  if (!blnCamposOk) return;
  Rt::Linha l;
  l.prod_codigo = tdbCodigo->text();
  l.item_descr = tdbDescricao->text();
  l.vlunit = tdbVlUnit->valorOuZero();
  l.qtde = Currency(1);
  l.col_codigo = tdbVend->text().isEmpty() ? QVariant() : QVariant(int(vb::Val(tdbVend->text())));
  naturezaTela(l.natoper, l.nocomp);
  aberta_.emp_codigo = intEmpresa;
  aberta_.est_codigo = intEstab;
  aberta_.ped_compl = tdbComplemento->text();
  try {
    Rt::GravaLinha(cnnBanco, aberta_, l, true);
  } catch (const vb::Error& e) {
    mensagem(e.description(), "16", QStringLiteral("Transferência"));
    return;
  }
  natCodigo_ = l.natoper;
  natComp_ = l.nocomp;
  naturezaGravada_ = true;
  blnTransfPendente = true;
  mostraAberta();
  foco(tdbCodigo);
  tdbCodigo->clear();
  tdbDescricao->clear();
  tdbVlUnit->setValor(QVariant());
  tdbQtd->setValor(QVariant());
}

void frmvenVendasTransferencia::mostraAberta() {
  tdbNPedido->setTexto(QString::number(aberta_.ped_numero));
  MostraLinhas(aberta_);
}

void frmvenVendasTransferencia::grdTransferencia_BeforeDelete() {
  db::Recordset* rs = grdTransferencia->recordset();
  if (!rs || !rs->isOpen() || rs->Eof() || rs->Bof()) return;
  const Rt::Chave linha{intEmpresa, intEstab, qint64(NuloNumero(rs->value("ped_numero"))), NuloTexto(rs->value("ped_compl"))};
  const QString produto = NuloTexto(rs->value("prod_codigo"));
  try {
    Rt::ExcluiLinha(cnnBanco, linha, produto);
  } catch (const vb::Error& e) {
    mensagem(e.description(), "16", QStringLiteral("Transferência"));
    return;
  }
  MostraLinhas(linha);
}

void frmvenVendasTransferencia::BTN_Finalizar_Click() {
  const QString numero = tdbNPedido->valor().trimmed();
  if (numero.isEmpty() || vb::Val(numero) == 0) {
    mensagem(QStringLiteral("Não existe nenhum produto para a Finalizar"), "16", QStringLiteral("Transferência"));
    foco(tdbCodigo);
    return;
  }
  const Rt::Chave k = chaveTela();
  Rt::Cabecalho c;
  c.cf_docto = ucsCliFor->Docto();
  c.data = tdbData->data().value_or(QDate());
  c.col_codigo = tdbVend->text().isEmpty() ? QVariant() : QVariant(int(vb::Val(tdbVend->text())));
  c.cpr_num = tdbCP->text().isEmpty() ? QVariant() : QVariant(int(vb::Val(tdbCP->text())));
  if (naturezaGravada_) {
    c.natoper = natCodigo_;
    c.nocomp = natComp_;
  } else {
    naturezaTela(c.natoper, c.nocomp);
  }
  c.login = strUsuario;
  try {
    Rt::GravaCabecalho(cnnBanco, k, c);
  } catch (const vb::Error& e) {
    mensagem(e.description(), "16", QStringLiteral("Transferência"));
    return;
  }
  strSql = QStringLiteral("select * from") + NomeTabela("pedidos") +
           QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
  const bool aberto = abretabela(adoRSTransf, strSql, cnnBanco, 1,
                                 {int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl});
  if (aberto) {
    if (adoRSTransf.Eof()) {
      mensagem(QStringLiteral(" Não existe nenhuma transferência com este nº. de Pedido ") + numero +
                   QStringLiteral(".\n\r Por favor verifica se realmente este pedido esta cadastrado."),
               "64", QStringLiteral("Pesquisa"));
    } else {
      mensagem(QStringLiteral("Imprime o Comprovante?"), "36", QStringLiteral("Venda"));
      if (strResposta == QLatin1String("6")) ImpMat();
      mensagem(QStringLiteral("Transferência feita com sucesso!!!"), "64", QStringLiteral("Pesquisa"));
      Limpar();
    }
  }
  blnTransfPendente = false;
}

void frmvenVendasTransferencia::Excluir() {
  const Rt::Chave k = chaveTela();
  Rt::Recusa r;
  try {
    r = Rt::Excluir(cnnBanco, k, tdbNPedido->valor());
  } catch (const vb::Error& e) {
    mensagem(e.description(), "16", QStringLiteral("Transferência"));
    return;
  }
  if (!r.vazia()) mensagem(r.texto, r.estilo.toLatin1().constData(), QString());
}

void frmvenVendasTransferencia::ImpMat() {
  if (!adoRSTransf.isOpen()) return;
  if (adoRSTransf.Eof() || adoRSTransf.Bof()) {
    mensagem(QStringLiteral("Você deve selecionar um registro Antes de Imprimir"), "48",
             QStringLiteral("imprime comprovante "));
    return;
  }
  try {
    ImpPedOrc::ImprimePedido(NuloNumero(adoRSTransf.value("ped_numero")), NuloTexto(adoRSTransf.value("ped_compl")),
                             ImpressoraTexto(8, strEstacao), 2, false);
  } catch (const vb::Error&) {
    // a failed print ends without a message
  }
}

void frmvenVendasTransferencia::Limpar() {
  LimpaCabecalho();
  tdbCodigo->clear();
  tdbVlUnit->setValor(QVariant());
  blnQtdConfirmada = false;
  blnTransfPendente = false;
  aberta_ = Rt::Chave{};
}

void frmvenVendasTransferencia::closeEvent(QCloseEvent* e) {
  MensagemStatus(QString());
  if (blnTransfPendente && !recusada_) {
    mensagem(QStringLiteral("Você não finalizou a Transferência. Deseja sair mesmo sem finalizar?"), "36",
             QStringLiteral("Transferencia"));
    if (strResposta != QLatin1String("6")) {
      e->ignore();
      return;
    }
    try {
      Rt::DescartaTransferencia(cnnBanco, aberta_);
    } catch (const vb::Error& err) {
      mensagem(err.description(), "16", QStringLiteral("Transferência"));
      e->ignore();
      return;
    }
    blnTransfPendente = false;
  }
  Janelas::RetiraJanela(this);
  if (objFormAtivo == this) objFormAtivo = nullptr;
  e->accept();
}
