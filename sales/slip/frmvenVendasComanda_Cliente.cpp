// The order-slip sale's customer and agreement company: the customer lookup by code or name
// with its keys (search, quick registration, unregistered consumer, phones), the customer's
// members and defaults (agreement discount, billing condition), the salesperson and price
// table fields, the delivery box and the remark; the agreement company lookup and its card
// queries, the two benefit programmes and the quick new product. The keys and focus events
// of these fields and of the payment fields are routed here.

#include "sales/slip/frmvenVendasComanda.h"

#include "authorisers/FarmaciaPopular.h"
#include "authorisers/TrnCentre.h"
#include "authorisers/funcional/Funcional.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/Clientes.h"
#include "platform/crypto/Cifra.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/dialogos/frmClientePedido.h"
#include "sales/dialogos/frmvenObservacaoCliente.h"
#include "sales/posting/RegrasVenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace FuncoesDiv;
using namespace Comanda;

namespace {

// Opens a window by name and shows it modally; false when the name opens nothing.
bool comandaMostraPorNome(const QString& nome, const std::function<void(QWidget*)>& prepara = {}) {
  QWidget* w = Formularios::Cria(nome);
  if (!w) return false;
  if (prepara) prepara(w);
  Formularios::MostraModal(w);
  return true;
}

// Back from a programme's window (a participant that took the toolbar and the focus, and
// is gone): the screen is the active window again, for the toolbar and for its keys.
void comandaRetomaJanela(QWidget* janela) {
  objFormAtivo = janela;
  ProtocoloBotoes::Ativada(janela);
  janela->activateWindow();
}

void comandaEscreve(QWidget* w, const char* campo, const QString& texto) {
  if (auto* c = w->findChild<QLineEdit*>(QString::fromLatin1(campo))) c->setText(texto);
}

}  // namespace

// ---- Customer lookup

void frmvenVendasComanda::LocalizaCliente() {
  const QString texto = tdbCodClient->text();
  if (texto.trimmed().isEmpty()) return;
  // The customer the sale holds, kept when the text typed over its code finds no other.
  const QString nomeAntes = tdbDescClient->text(), doctoAntes = tdbDoctoClien->text();
  const int convenio = int(vb::Val(tdbCodConv->text()));
  const QString filtro = QStringLiteral(" and cf_desabilitado = 'N' and cf_status >= 2") +
                         (convenio != 0 ? QStringLiteral(" and con_codigo = ?") : QString());
  auto valores = [&](const QVariant& v) {
    QVariantList l{v};
    if (convenio != 0) l << convenio;
    return l;
  };
  auto busca = [this] {
    objFormAtivo = this;
    comandaMostraPorNome(QStringLiteral("frmvenBuscaClient"));
    objFormAtivo = this;
  };
  auto preenche = [this](db::Recordset& rs) {
    tdbCodClient->setText(NuloTexto(rs.value("cf_codigo")));
    tdbDescClient->setText(NuloTexto(rs.value("cf_nome")));
    tdbDoctoClien->setText(NuloTexto(rs.value("cf_docto")));
  };
  // None, one or several: two rows tell them apart.
  const QString doisBastam = strBanco == QLatin1String("SQLite") || strBanco == QLatin1String("PostgreSQL")
                                 ? QStringLiteral(" limit 2")
                                 : QString();
  db::Recordset rs;
  strSql = QStringLiteral("select cf_codigo, cf_nome, cf_docto from ") + NomeTabela("clifor") +
           QStringLiteral(" where cf_codigo = ?") + filtro + doisBastam;
  if (!abretabela(rs, strSql, cnnBanco, 1, valores(texto))) return;
  const int porCodigo = rs.RecordCount();
  if (porCodigo == 1) {
    preenche(rs);
    PreencheCliente(tdbDoctoClien->text());
  } else if (porCodigo > 1) {
    tdbDescClient->clear();
    tdbDoctoClien->clear();
    busca();
    PreencheCliente(tdbDoctoClien->text());
    MostraObservacaoCliente(tdbDoctoClien->text());
  } else {
    // The customers whose names hold the text's words, read as the trigram table finds them
    // until the two rows.
    QString clientes = NomeTabela("clifor") + QStringLiteral("c "), trigramas;
    QVariant trecho;
    const bool porTrigramas = JuncaoTrigramas(QStringLiteral("clifor"), QStringLiteral("c"), QStringLiteral("cf_nome_busca"),
                                              TextoBusca(texto), clientes, trigramas, trecho);
    strSql = QStringLiteral("select c.cf_codigo, c.cf_nome, c.cf_docto from") + clientes + QStringLiteral("where ") +
             (porTrigramas ? trigramas + QStringLiteral(" and ") : QString()) + QStringLiteral("c.cf_nome_busca like ?") + filtro +
             doisBastam;
    QVariantList porNomeValores = valores(QLatin1Char('%') + TextoBusca(texto) + QLatin1Char('%'));
    if (porTrigramas) porNomeValores.prepend(trecho);
    if (!abretabela(rs, strSql, cnnBanco, 1, porNomeValores)) return;
    const int porNome = rs.RecordCount();
    if (porNome == 0) {
      tdbDescClient->clear();
      tdbDoctoClien->clear();
      // A product's code (a scan that landed in the box, over the customer's code or after it)
      // goes on to the product entry.
      auto umTexto = [this](const QString& sql, const QString& valor) {
        db::Recordset rs;
        return abretabela(rs, sql, cnnBanco, 1, {valor}) && !rs.Eof() ? NuloTexto(rs.value(0)) : QString();
      };
      const QString sqlProduto =
          QStringLiteral("select prod_codigo from ") + NomeTabela("produtos") + QStringLiteral(" where prod_codigo = ?");
      QString lido = texto.trimmed().toUpper();
      bool eProduto = !umTexto(sqlProduto, lido).isEmpty();
      if (!eProduto && !doctoAntes.isEmpty()) {
        const QString codigoAntes = umTexto(
            QStringLiteral("select cf_codigo from ") + NomeTabela("clifor") + QStringLiteral(" where cf_docto = ?"), doctoAntes);
        if (!codigoAntes.trimmed().isEmpty() && lido.startsWith(codigoAntes.trimmed().toUpper()) &&
            !umTexto(sqlProduto, lido.mid(codigoAntes.trimmed().size())).isEmpty()) {
          lido = lido.mid(codigoAntes.trimmed().size());
          eProduto = true;
        }
      }
      if (!eProduto) aviso(QStringLiteral("Cliente não encontrado no cadastro!"), "64", QStringLiteral("Rezeza"));
      // A text that names no customer does not drop the one already chosen, for the sale would
      // go to the walk-in consumer: it comes back, its code chosen for the next typing to replace.
      if (!doctoAntes.isEmpty()) {
        tdbDoctoClien->setText(doctoAntes);
        PreencheCliente(doctoAntes);
      } else if (!nomeAntes.isEmpty()) {
        tdbCodClient->clear();
        tdbDescClient->setText(nomeAntes);
      }
      tdbCodClient->selectAll();
      if (eProduto) {
        if (doctoAntes.isEmpty()) tdbCodClient->clear();
        tdbDescricao->setText(lido);
        foco(tdbDescricao);
        tdbDescricao_KeyEnter();
      }
      return;
    }
    if (porNome == 1) preenche(rs);
    else busca();
    MostraObservacaoCliente(tdbDoctoClien->text());
    PreencheCliente(tdbDoctoClien->text());
  }
  CarregaClient();
  if (!venda.blnPulaChecaLimite) ChecaLimite();
  venda.blnPulaChecaLimite = false;
  tdbCodClient_Validate();
}

void frmvenVendasComanda::PreencheCliente(const QString& documento) {
  db::Recordset rs;
  strSql = QStringLiteral("select cf_codigo, cf_nome, cf_docto, cf_insest, cf_ender, cf_bairro, cf_cep, cf_cidade, "
                          "cf_uf, cf_fone from ") +
           NomeTabela("clifor") + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {documento})) return;
  QString codigo;
  if (!rs.Eof()) {
    const char* colunas[] = {"cf_nome", "cf_docto", "cf_insest", "cf_ender", "cf_bairro", "cf_cep", "cf_cidade", "cf_uf", "cf_fone"};
    QString* membros[] = {&venda.cliNome, &venda.cliCNPJ, &venda.cliInsEst, &venda.cliEnder, &venda.cliBairro,
                          &venda.cliCep,  &venda.cliCidade, &venda.cliUF, &venda.cliFone};
    for (int i = 0; i < 9; ++i) *membros[i] = NuloTexto(rs.value(QString::fromLatin1(colunas[i])));
    codigo = NuloTexto(rs.value("cf_codigo"));
  } else {
    venda.cliNome = strCliNovoNome;
    venda.cliCNPJ = strCliNovoDocto;
    venda.cliInsEst = strCliNovoIERG;
    venda.cliEnder = strCliNovoEnder;
    venda.cliBairro = strCliNovoBairro;
    venda.cliCep = QString::number(lngCliNovoCep);
    venda.cliCidade = strCliNovoCidade;
    venda.cliUF = strCliNovoUF;
    venda.cliFone = strCliNovoFone;
    tdbDoctoClien->clear();
  }
  tdbCodClient->setText(codigo);
  tdbDescClient->setText(venda.cliNome);
}

void frmvenVendasComanda::MostraObservacaoCliente(const QString& documento) {
  frmvenObservacaoCliente::MostraDoCliente(documento);
}

void frmvenVendasComanda::CarregaClient() {
  if (!venda.blnClienteDoCheque) {
    cmbCP->setCurrentIndex(-1);
    cmbCP_Click();
  }
  const QString docto = tdbDoctoClien->text();
  if (docto.isEmpty()) return;
  db::Recordset rs;
  strSql = QStringLiteral("select con_codigo from ") + NomeTabela("clifor") + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return;
  if (rs.Eof() || rs.value(0).isNull()) {
    if (venda.wDescontoFixo == QLatin1String("N")) tdbDescontogeral->setDinheiro(vb::Currency());
  } else {
    const QVariant convenio = rs.value(0);
    strSql = QStringLiteral("select con_desconto from ") + NomeTabela("conveniadas") + QStringLiteral(" where con_codigo = ?");
    if (!abretabela(rs, strSql, cnnBanco, 1, {convenio})) return;
    if (rs.Eof() || rs.value(0).isNull()) {
      tdbDescontogeral->setDinheiro(vb::Currency());
    } else {
      tdbDescontogeral->setDinheiro(-RegrasVenda::Num(rs.value(0)));
      venda.dblDescontoConvenio = tdbDescontogeral->valorOuZero();
    }
  }
  strSql = QStringLiteral("select cpr_num from ") + NomeTabela("clifor_fat") + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return;
  if (rs.Eof() || venda.blnClienteDoCheque) return;
  if (cmbVendedor->currentIndex() >= 0) tdbVend->setText(cmbVendedor->currentData().toString());
  if (!rs.value(0).isNull()) cmbCP->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbCP, NuloNumero(rs.value(0))));
  cmbCP_Click();
}

void frmvenVendasComanda::tdbCodClient_Validate() {
  // A customer chosen without a code of its own leaves the box empty: the name tells it.
  if (tdbCodClient->text().isEmpty() && tdbDescClient->text().isEmpty()) return;
  strSql = QStringLiteral("select par_descricao from ") + NomeTabela("parametros") +
           QStringLiteral(" where par_tabela = '3' and par_posicao = '16'");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {})) return;
  if (adoRSAux.Eof() || NuloTexto(adoRSAux.value(0)) != QLatin1String("S")) foco(tdbDescricao);
}

bool frmvenVendasComanda::tdbCodClient_Tecla(int k, Qt::KeyboardModifiers m) {
  const bool ctrl = m & Qt::ControlModifier;
  if (k == Qt::Key_F1 && !ctrl) {
    objFormAtivo = this;
    comandaMostraPorNome(QStringLiteral("frmvenBuscaClient"));
    objFormAtivo = this;
    PreencheCliente(tdbDoctoClien->text());
    MostraObservacaoCliente(tdbDoctoClien->text());
    // A customer chosen sends the cashier on to the products, as a lookup by Enter does.
    if (!tdbDescClient->text().isEmpty()) tdbCodClient_Validate();
    return true;
  }
  if (ctrl && k == Qt::Key_N) {
    frmClientePedido::GravaCliFor = true;
    comandaMostraPorNome(QStringLiteral("frmClientePedido"));
    tdbDoctoClien->setText(strCliNovoDocto);
    PreencheCliente(strCliNovoDocto);
    frmClientePedido::GravaCliFor = false;
    foco(tdbDescricao);
    return true;
  }
  if (ctrl && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
    frmClientePedido::GravaCliFor = false;
    comandaMostraPorNome(QStringLiteral("frmClientePedido"));
    tdbCodClient->clear();
    tdbDoctoClien->clear();
    tdbDescClient->setText(strCliNovoNome);
    PreencheCliente(QString());
    foco(tdbDescricao);
    return true;
  }
  if (ctrl && k == Qt::Key_F) {
    telefones();
    return true;
  }
  if (!ctrl && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
    // Back in the box of a customer chosen without a code (or an unregistered consumer): Enter
    // keeps that customer and goes on to the products, so the next scan is a product's.
    if (tdbCodClient->text().trimmed().isEmpty() && !tdbDescClient->text().isEmpty()) tdbCodClient_Validate();
    else LocalizaCliente();
    return true;
  }
  return false;
}

void frmvenVendasComanda::telefones() {
  comandaMostraPorNome(QStringLiteral("frmCadCelTel"), [this](QWidget* w) {
    comandaEscreve(w, "tdbCodigo", tdbDoctoClien->text());
    comandaEscreve(w, "tdbNome", tdbDescClient->text());
  });
}

void frmvenVendasComanda::tdbVend_Validate() {
  cmbVendedor->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbVendedor, int(vb::Val(tdbVend->text()))));
}

void frmvenVendasComanda::tdbTabela_Validate() {
  cmbTabela->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbTabela, int(vb::Val(tdbTabela->text()))));
}

void frmvenVendasComanda::chkEntrega_Click() {
  pctCheio->setVisible(chkEntrega->isChecked());
  pctVazio->setVisible(!chkEntrega->isChecked());
}

// ---- Agreement company

void frmvenVendasComanda::preencheConveniada(const QVariant& codigo, const QVariant& nome, const QVariant& terminal,
                                             const QVariant& web) {
  tdbDescConv->setText(NuloTexto(nome));
  tdbCodConv->setText(NuloTexto(codigo));
  tdbCodPos->setText(NuloTexto(terminal));
  venda.wCon_Web = NuloTexto(web);
  con_codigo->setText(NuloTexto(codigo));
  con_cod_conv->setText(NuloTexto(terminal));
  con_web->setText(NuloTexto(web));
}

void frmvenVendasComanda::tdbCodConv_KeyEnter() {
  const QString texto = tdbCodConv->text().trimmed();
  if (texto.isEmpty()) {
    tdbDescConv->clear();
    tdbCodPos->clear();
  } else {
    auto esvazia = [this] {
      tdbDescConv->clear();
      tdbCodPos->clear();
      venda.wCon_Web.clear();
    };
    auto pesquisa = [&](const char* tipo) {
      esvazia();
      venda.wTipo_Cons = QString::fromLatin1(tipo);
      objFormAtivo = this;
      comandaMostraPorNome(QStringLiteral("frmccrBuscaConv"));
      objFormAtivo = this;
      // Closed without a choice.
      if (tdbDescConv->text().isEmpty()) {
        tdbCodConv->clear();
        tdbCodPos->clear();
        venda.wCon_Web.clear();
      }
    };
    const QString colunas = QStringLiteral("select con_nome, con_codigo, con_cod_conv, con_web from ") + NomeTabela("conveniadas");
    db::Recordset rs;
    int achados = 0;
    if (vb::parseNumber(texto)) {
      strSql = colunas + QStringLiteral(" where con_codigo = ?");
      if (!abretabela(rs, strSql, cnnBanco, 1, {qint64(vb::Val(texto))})) return;
      achados = rs.RecordCount();
    }
    if (achados == 0) {
      strSql = colunas + QStringLiteral(" where ") + TextoBuscaSQL(QStringLiteral("con_nome")) + QStringLiteral(" like ?");
      if (!abretabela(rs, strSql, cnnBanco, 1, {PadraoBusca(texto)})) return;
      achados = rs.RecordCount();
      if (achados == 0) {
        aviso(QStringLiteral("Não foi encontrado nenhum registro!"), "64", QStringLiteral("Pesquisa"));
        esvazia();
        foco(tdbCodConv);
        return;
      }
      if (achados > 1) pesquisa("N");
    } else if (achados > 1) {
      pesquisa("C");
    }
    if (achados == 1)
      preencheConveniada(rs.value("con_codigo"), rs.value("con_nome"), rs.value("con_cod_conv"), rs.value("con_web"));
    if (tdbDescConv->text().isEmpty()) {
      venda.lngPosConvenio = 0;
      return;
    }
  }
  tdbCodClient->setEnabled(true);
  foco(tdbCodClient);

  venda.lngPosConvenio = 0;
  if (vb::Val(tdbCodPos->text()) == 0) return;
  db::Recordset pos;
  strSql = QStringLiteral("select pos_numero, pos_conexao, pos_cod_acesso, pos_senha_acesso from ") + NomeTabela("pos") +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and pos_numero = ?");
  if (!abretabela(pos, strSql, cnnBanco, 1, {intEmpresa, intEstab, qint64(vb::Val(tdbCodPos->text()))}) || pos.Eof()) return;
  consultaCartao(pos);
}

void frmvenVendasComanda::consultaCartao(db::Recordset& pos) {
  const QString tipo = venda.wCon_Web;
  if (tipo == QLatin1String("5")) {
    QWidget* w = Formularios::Cria(QStringLiteral("FrmFuncionalConsulta"));
    if (!w) return;
    venda.lngPosConvenio = 5;
    cmdPreAutoriza->setVisible(true);
    cmdPreAutoriza->setEnabled(true);
    cmdPreAutoriza->setText(QStringLiteral("Pré-Autorização"));
    venda.PreAutorizou = false;
    objFormAtivo = this;
    if (auto* j = dynamic_cast<JanelaFuncional*>(w)) j->Prepara(this);
    Formularios::MostraModal(w);
    objFormAtivo = this;
    tdbDoctoClien->setText(venda.wNumDocto);
    tdbCodClient->setText(venda.wNumCartao);
    tdbDescClient->setText(venda.wNomeCartao);
    CarregaClient();
    PreencheCliente(tdbDoctoClien->text());
    tdbCodClient->setEnabled(false);
    foco(tdbDescricao);
    return;
  }
  const char* nome = tipo == QLatin1String("1")    ? "frmConsultaCartao"
                     : tipo == QLatin1String("2")  ? "frmConsultaCartaoAssoc"
                     : tipo == QLatin1String("99") ? "frmConsultaCartaoComunix"
                                                   : nullptr;
  if (!nome) return;
  EntradaCartao e;
  e.wWebCodConv = NuloTexto(pos.value("pos_numero"));
  e.wWebConexao = NuloTexto(pos.value("pos_conexao"));
  e.wEmpresa = tdbCodConv->text();
  e.wCodPos = qint16(vb::Val(tdbCodPos->text()));
  if (tipo == QLatin1String("2")) {
    e.wCodAcesso = qint32(vb::Val(NuloTexto(pos.value("pos_cod_acesso"))));
    // The readable password goes to the window only (never logged or shown).
    e.wSenAcesso = crypto::Decifra(NuloTexto(pos.value("pos_senha_acesso")), crypto::ChaveDeTexto(strChaveCripto));
  }
  objFormAtivo = this;
  const bool aberta = comandaMostraPorNome(QString::fromLatin1(nome), [&](QWidget* w) {
    if (tipo == QLatin1String("99")) {
      comandaEscreve(w, "tdbempresa", tdbDescConv->text());
      comandaEscreve(w, "tdbCodigo", tdbCodConv->text());
    }
    if (auto* j = dynamic_cast<JanelaCartao*>(w)) j->Prepara(e, this);
  });
  objFormAtivo = this;
  e.wSenAcesso.fill(QLatin1Char(' '));
  if (!aberta || venda.wNumDocto.isEmpty()) return semCartao();
  clienteDoCartao(tipo != QLatin1String("2"));
  if (tipo == QLatin1String("99")) {
    // Condition 1, its plan built once.
    cmbCP->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbCP, 1));
    cmbCP_Click();
    foco(tdbComanda);
  } else {
    foco(tdbDescricao);
  }
}

void frmvenVendasComanda::clienteDoCartao(bool semPrimeiro) {
  tdbDoctoClien->setText(venda.wNumDocto);
  tdbCodClient->setText(semPrimeiro ? venda.wNumCartao.mid(1) : venda.wNumCartao);
  tdbDescClient->setText(venda.wNomeCartao);
  venda.lngPosConvenio = qint32(vb::Val(tdbCodPos->text()));
  CarregaClient();
  PreencheCliente(tdbDoctoClien->text());
  tdbCodClient->setEnabled(false);
}

void frmvenVendasComanda::semCartao() {
  venda.lngPosConvenio = 0;
  for (QLineEdit* c : {tdbCodPos, tdbDoctoClien, tdbCodClient, tdbDescClient}) c->clear();
  foco(tdbCodClient);
}

void frmvenVendasComanda::RecebeCartao(const RetornoCartao& r) {
  venda.wNumCartao = r.wNumCartao;
  if (r.wNumChapa) venda.wNumChapa = *r.wNumChapa;
  venda.wNomeCartao = r.wNomeCartao;
  venda.wNumDocto = r.wNumDocto;
}

void frmvenVendasComanda::RecebeReceita(const ReceitaFuncional& r) {
  venda.wReceita = r.wReceita;
  venda.wDataReceita = r.wDataReceita;
  venda.wConselho = r.wConselho;
  venda.wCodConselho = r.wCodConselho;
  venda.wUfConselho = r.wUfConselho;
}

void frmvenVendasComanda::PreAutorizada(bool confirmada, bool descarta) {
  if (confirmada) venda.PreAutorizou = true;
  cmdPreAutoriza->setEnabled(true);
  cmdPreAutoriza->setText(QStringLiteral("Pré-Autorização"));
  if (descarta) Limpar();
}

void frmvenVendasComanda::RecebeAutorizacao(double numAutor, const QString& numChapa) {
  venda.wNum_Autor = numAutor;
  venda.wNumChapa = numChapa;
}

// ---- Benefit programmes and the quick new product

void frmvenVendasComanda::entraProgramas(const QStringList& codigos) {
  for (const QString& codigo : codigos) {
    db::Recordset rs;
    strSql = QStringLiteral("select prod_codigo from ") + NomeTabela("produtos") +
             QStringLiteral(" where prod_codigo = ? and prod_tipo = 'P'");
    if (!abretabela(rs, strSql, cnnBanco, 1, {codigo})) return;
    if (rs.RecordCount() != 1) continue;
    tdbCodigo->setText(NuloTexto(rs.value(0)));
    leprodutos();
  }
}

void frmvenVendasComanda::BTN_TrnCenter_Click() {
  if (cmbVendedor->currentIndex() < 0) {
    aviso(QStringLiteral(" Para acessar o Novartis é necessário selecionar o vendedor."), "16",
                           QStringLiteral("Rezeza"));
    foco(tdbVend);
    return;
  }
  // The programme's sale is marked as this sale's.
  marcasVenda_.Assume();
  comandaMostraPorNome(QStringLiteral("frmTrnCentre"));
  comandaRetomaJanela(this);
  const auto itens = TrnCentre::ItensAprovados(strNsuTrnCentre);
  if (!itens) return;
  if (!itens->isEmpty()) {
    BTN_TrnCenter->setEnabled(false);
    venda.wCon_Web = QStringLiteral("8");
    entraProgramas(*itens);
  }
}

void frmvenVendasComanda::Image1_Click() {
  if (cmbVendedor->currentIndex() < 0) {
    aviso(QStringLiteral(" Para acessar o Programa Farmácia Popular é necessário selecionar o vendedor."),
                           "16", QStringLiteral("Rezeza"));
    foco(tdbVend);
    return;
  }
  // The order holds one programme authorisation: a second one in the same sale would stand at
  // the programme recorded nowhere.
  if (!venda.strAutorizacaoFP.isEmpty()) {
    aviso(QStringLiteral("Esta venda já tem a autorização %1 do Farmácia Popular. Grave esta venda antes de outra "
                         "autorização do programa.")
              .arg(venda.strAutorizacaoFP),
          "48", QStringLiteral("Farmácia Popular"));
    foco(tdbDescricao);
    return;
  }
  // The programme's confirmation is marked as this sale's.
  marcasVenda_.Assume();
  comandaMostraPorNome(QStringLiteral("frmFarmaciaPopular"), [](QWidget* w) { comandaEscreve(w, "tdbNPedido", QStringLiteral("1")); });
  comandaRetomaJanela(this);
  // The authorisation the window confirmed belongs to this sale: the recording writes it on
  // the order, a failed recording reverses it.
  const QString autorizacao = FarmaciaPopular::TomaAutorizacao();
  if (!autorizacao.isEmpty()) {
    venda.strAutorizacaoFP = autorizacao;
    venda.blnAutorizacaoFPDesfeita = false;
  }
  const auto itens = FarmaciaPopular::ItensConfirmados();
  if (!itens) return;
  if (!itens->isEmpty()) {
    venda.blnVendaFarmaciaPopular = true;
    entraProgramas(*itens);
  }
  FarmaciaPopular::EsvaziaTrabalho();
  foco(tdbDescricao);
}

void frmvenVendasComanda::cmdPreAutoriza_Click() {
  if (venda.wCon_Web.trimmed() != QLatin1String("5") || venda.lngPosConvenio != 5) {
    comandaMostraPorNome(QStringLiteral("frmCadNovoProduto"));
    foco(tdbDescricao);
    return;
  }
  // A Funcional sale: the slip's items, card and prescription go to the pre-authorisation,
  // whose answer window sets PreAutorizou.
  QList<funcional::ItemPreAutorizacao> itens;
  for (int l = 1; l <= venda.XAItens.UpperBound(1); ++l) {
    const QString codigo = NuloTexto(venda.XAItens(l, ItCodigo)).trimmed();
    if (codigo.isEmpty()) continue;
    itens.append({codigo, qRound64(RegrasVenda::Num(venda.XAItens(l, ItQtde)).toDouble()),
                  RegrasVenda::Num(venda.XAItens(l, ItUnitario))});
  }
  if (itens.isEmpty() || itens.size() > funcional::kLinhasRetorno) {
    aviso(itens.isEmpty() ? QStringLiteral("Inclua os produtos da venda antes da pré-autorização.")
                          : QStringLiteral("A pré-autorização aceita até %1 produtos.").arg(funcional::kLinhasRetorno),
          "48", QStringLiteral("Mensagem"));
    foco(tdbDescricao);
    return;
  }
  objFormAtivo = this;
  // The pre-authorisation and its confirmation are marked as this sale's.
  marcasVenda_.Assume();
  cmdPreAutoriza->setEnabled(false);
  funcional::PreAutoriza(itens, venda.wNumCartao,
                         {venda.wReceita, venda.wDataReceita, venda.wConselho, venda.wCodConselho, venda.wUfConselho});
  objFormAtivo = this;
  cmdPreAutoriza->setEnabled(true);
  foco(tdbDescricao);
}

// ---- Keys and focus of the payment, customer and agreement fields

bool frmvenVendasComanda::filtroPagamentoCliente(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    if (o == tdbCP) tdbCP_Validate();
    else if (o == tdbEspecie) tdbEspecie_Validate();
    else if (o == tdbVend) tdbVend_Validate();
    else if (o == tdbObs) fraObs->setVisible(false);
    return false;
  }
  if (e->type() == QEvent::FocusIn && o == tdbValEsp) {
    tdbValEsp_GotFocus();
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier);
  if (o == tdbCodClient) return tdbCodClient_Tecla(k->key(), k->modifiers());
  if (!enter) return false;
  if (o == tdbCodConv) tdbCodConv_KeyEnter();
  else if (o == tdbVend) {
    // The seller's code typed: on to the agreement company, as Enter in the seller list.
    tdbVend_Validate();
    foco(tdbCodConv);
  }
  else if (o == cmbVendedor || o == cmbTabela) foco(tdbCodConv);
  else if (o == cmbCP) foco(grdParcelas->isEnabled() ? static_cast<QWidget*>(grdParcelas) : cmbPOS);
  else if (o == cmbPOS) foco(tdbDoctoCt);
  else if (o == cmbEspecie) foco(tdbValEsp);
  else if (o == tdbValEsp) tdbValEsp_KeyEnter();
  else if (o == tdbCP) {
    tdbCP_Validate();
    foco(cmbCP);
  } else if (o == tdbEspecie) {
    tdbEspecie_Validate();
    foco(cmbEspecie);
  } else return false;
  return true;
}
