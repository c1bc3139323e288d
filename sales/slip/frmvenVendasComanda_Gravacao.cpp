// The order-slip sale's recording: Setrecord builds the sale from the slip's state and the
// screen and has the posting module write it inside the include's transaction; the slip's own
// steps (continuous use, controlled medicines, the agreement-card authorisation, the delivery
// rows) run as the module's hooks.

#include "sales/slip/GravacaoComanda.h"
#include "sales/slip/frmvenVendasComanda.h"

#include "authorisers/PendenciaAutorizacao.h"
#include "authorisers/AutorizadorConvenio.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/frmVenReceita.h"
#include "authorisers/farmaciapopular/frmSngpcVendas.h"
#include "platform/crypto/Cifra.h"
#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/posting/Encerramento.h"
#include "sales/posting/GravaVenda.h"
#include "common/InsercaoEmLote.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/TransacaoVenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlQuery>
#include <memory>

using RegrasVenda::Num;
using vb::Currency;

namespace Comanda {

namespace {

QString gcTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QVariant gcTextoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }
QVariant gcCodigoOuNulo(const QVariant& v) {
  const QString t = gcTexto(v).trimmed();
  return t.isEmpty() ? QVariant() : QVariant(qint64(vb::Val(t)));
}
bool gcDevolvida(const xarray::XArray& a, int l) { return vb::Val(gcTexto(a(l, ItDevolvido))) == 1; }

// A header column set once: a later value of the same name replaces the earlier one.
void gcPoe(vendas::VendaDocumento& d, const QString& nome, const QVariant& valor) {
  for (vendas::ColunaCabecalho& c : d.cabecalho)
    if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) {
      c.valor = valor;
      c.quando = vendas::Escrita::Sempre;
      return;
    }
  d.cabecalho.append({nome, valor});
}

void gcMensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  FuncoesDiv::Mensagem();
}

// Text of width `n`, cut or blank-filled on the right.
QString gcLargura(const QString& t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); }

}  // namespace

// ---- Pure pieces

QString CentavosPar(Currency total) {
  return QString::number((total * 100).round(0, vb::Rounding::HalfEven).raw() / Currency::Scale);
}

double NumeroInicial(const QString& texto) {
  const QString t = texto.trimmed();
  qsizetype n = 0;
  while (n < t.size() && t.at(n).isDigit()) ++n;
  return n == 0 ? 0 : t.left(n).toDouble();
}

QString ListaProdutosConvenio(const xarray::XArray& a, bool comReceita, const QString& crm) {
  QStringList registros;
  const bool receita = comReceita && !crm.trimmed().isEmpty();
  for (int l = 1; l <= a.UpperBound(1); ++l) {
    const Currency qtde = Num(a(l, ItQtde));
    const Currency total = Num(a(l, ItTotal));
    const double liquido = qtde.isZero() ? 0 : 100.0 * (total / qtde);
    registros << gcLargura(gcTexto(a(l, ItCodigo)), 13) + vb::Format(qtde.toDouble(), QStringLiteral("000")) +
                     vb::Format(liquido, QStringLiteral("00000000")) +
                     vb::Format((Num(a(l, ItUnitario)) * 100).toDouble(), QStringLiteral("00000000")) +
                     (receita ? QStringLiteral("S") + gcLargura(crm, 7) : QStringLiteral("N") + QString(7, ' ')) +
                     gcLargura(gcTexto(a(l, ItDescricao)), 50);
  }
  return registros.join(QLatin1Char('|'));
}

std::optional<double> AutorizacaoEfetuada(const QString& resposta) {
  const QString primeira = resposta.section(QLatin1Char('\n'), 0, 0);
  const QString campo = primeira.mid(14, 10).trimmed();
  bool ok = false;
  const qint64 n = campo.toLongLong(&ok);
  if (!ok || n < 0) return std::nullopt;
  return double(n);
}

Currency TrocoEntrega(Currency pagaCom, Currency contraEntrega) {
  return pagaCom > contraEntrega ? (pagaCom - contraEntrega).round(2, vb::Rounding::HalfEven) : Currency();
}

// ---- The document

vendas::PerfilVenda PerfilComanda(const EstadoComanda& v) {
  vendas::PerfilVenda p = vendas::PerfilVenda::Comanda(v.blnOrcamento);
  // An agreement card's instalments are the customer's debt under the order's document.
  if (v.lngPosConvenio != 0) p.parteCartao = vendas::PerfilVenda::ParteCartao::Cliente;
  p.preValorUltimoCusto = v.Cupom_NF == QLatin1String("T");
  p.devolucaoTipoPadrao = v.wTipoDevolucaoPDV;
  return p;
}

vendas::VendaDocumento MontaDocumentoComanda(const EstadoComanda& v, const TelaComanda& t, bool geraReceber,
                                             bool cartao, bool alterar) {
  using vendas::Escrita;
  vendas::VendaDocumento d;
  d.chave = {intEmpresa, intEstab, v.wPedido, v.wPedCompl.toUpper()};
  d.chamador = vendas::Chamador::Comanda;
  d.regravacao = alterar;
  d.dataVenda = t.tdbDataPed;
  d.login = strUsuario;
  const QString docto = t.tdbDoctoClien.trimmed();
  d.cf_docto = docto.isEmpty() ? vendas::kConsumidor : docto;
  d.tab_codigo = t.cmbTabela;
  d.total = t.tdbTotal;

  auto& c = d.cabecalho;
  vendas::Comprador comprador;
  // The walk-in buyer, whether the consumer's document is shown or not.
  if (docto.isEmpty() || docto == vendas::kConsumidor)
    comprador = {v.cliNome, v.cliCNPJ, v.cliInsEst, v.cliEnder, v.cliBairro, v.cliCep, v.cliCidade, v.cliUF, v.cliFone};
  c += vendas::ColunasComprador(d.cf_docto, comprador);
  if (vb::Val(t.con_codigo) > 0) {
    c.append({QStringLiteral("con_codigo"), qint64(vb::Val(t.con_codigo))});
    c.append({QStringLiteral("con_cod_conv"), gcCodigoOuNulo(t.con_cod_conv)});
    c.append({QStringLiteral("con_web"), gcCodigoOuNulo(t.con_web)});
  }
  if (!t.cmbVendedor.isNull()) c.append({QStringLiteral("col_codigo"), t.cmbVendedor});
  c.append({QStringLiteral("cpr_num"), t.cmbCP});
  c.append({QStringLiteral("ped_formapagto"), 0});
  c.append({QStringLiteral("ped_natoper"), v.Cupom_NF == QLatin1String("T") ? QStringLiteral("5999") : v.wNatOperPDV});
  c.append({QStringLiteral("ped_nocomp"), v.wComplNatOperPDV});
  c.append({QStringLiteral("ped_subtotal"), QVariant::fromValue(t.tdbSubtotal)});
  c.append({QStringLiteral("ped_difer"), QVariant::fromValue(t.tdbAjuste)});
  c.append({QStringLiteral("tab_codigo"), t.cmbTabela});
  c.append({QStringLiteral("col_codigoext"), QVariant()});
  c.append({QStringLiteral("login_id"), strUsuario});
  c.append({QStringLiteral("ped_data"), t.tdbDataPed, Escrita::SoSeNulo});
  c.append({QStringLiteral("ped_tipofrete"), 1});
  const QDateTime agora = ui::clock().now();
  c.append({QStringLiteral("dat_alteracao"), agora.date()});
  c.append({QStringLiteral("ped_hora_venda"), QDateTime(t.tdbDataPed, agora.time())});
  QVariant crm;
  if (v.wCon_Web.trimmed() == QLatin1String("5")) {
    crm = gcTextoOuNulo(v.wCodConselho);
  } else {
    const QString chave = QStringLiteral("91") + QString::number(intEmpresa) + QString::number(intEstab);
    if (FuncoesDiv::LeParametro(6, chave, false, QString()).trimmed() == QLatin1String("S"))
      crm = gcTextoOuNulo(t.wCRM_receita);
  }
  c.append({QStringLiteral("med_crm"), crm});
  c.append({QStringLiteral("ped_obs"), t.tdbObs});
  if (v.blnOrcamento) {
    c.append({QStringLiteral("ped_status"), t.optOrcamento ? 0 : 1});
    c.append({QStringLiteral("ped_emissao"), QVariant()});
    c.append({QStringLiteral("ped_auxiliar"),
              v.wTipoVenda != QLatin1String("O") ? t.tdbComanda : QString::number(v.wPedido)});
    c.append({QStringLiteral("cf_docto_pos"), QStringLiteral("")});
  } else {
    c.append({QStringLiteral("ped_emissao"), t.tdbDataPed});
    if (v.Cupom_NF == QLatin1String("N") || v.Cupom_NF == QLatin1String("P") || v.Cupom_NF == QLatin1String("T")) {
      if (!t.tdbNF.trimmed().isEmpty()) {
        d.notaManual = vendas::NotaManual{t.tdbSerieNF, t.tdbNF};
      } else {
        c.append({QStringLiteral("ped_nf"), QVariant()});
        c.append({QStringLiteral("ped_serienf"), t.tdbSerieNF});
      }
    }
  }

  // Lines: a sale writes its sold rows and hands the returned ones to the returned goods; a
  // quote or order keeps every row, the returned ones as "D". Each keeps its row number.
  const auto& a = v.XAItens;
  const bool convenioReceita = intConvenioComunix == 390 || intConvenioComunix == 408;
  for (int l = 1; l <= v.Linhas(); ++l) {
    const bool devolvida = gcDevolvida(a, l);
    if (devolvida && !v.blnOrcamento) {
      vendas::LinhaDevolvida r;
      r.item_numero = l;
      r.prod_codigo = gcTexto(a(l, ItCodigo));
      r.man_valunit = Num(a(l, ItUnitario));
      r.man_qtde = Num(a(l, ItQtde));
      r.man_peso = Num(a(l, ItPesoLiq));
      r.man_total = Num(a(l, ItTotal));
      r.col_codigo = gcTexto(a(l, ItVendedor)).trimmed();
      d.devolucao.linhas.append(r);
      continue;
    }
    vendas::LinhaProduto p;
    p.item_numero = l;
    p.devolvida = devolvida;
    p.prod_codigo = gcTexto(a(l, ItCodigo));
    p.item_descr = gcTexto(a(l, ItDescricao));
    p.item_vlunit = Num(a(l, ItUnitario));
    p.item_qtde = Num(a(l, ItQtde));
    p.item_peso = Num(a(l, ItPesoLiq));
    p.item_subtotal = Num(a(l, ItSubtotal));
    p.item_difer = Num(a(l, ItAjusteValor));
    p.item_total = Num(a(l, ItTotal));
    p.item_base = Num(a(l, ItBaseIcms));
    p.item_aicms = Num(a(l, ItAliqIcms)).toDouble();
    p.item_vicms = Num(a(l, ItValorIcms));
    p.item_aipi = Num(a(l, ItAliqIpi)).toDouble();
    p.item_vipi = Num(a(l, ItValorIpi));
    p.item_aiss = Num(a(l, ItAliqIss)).toDouble();
    p.item_viss = Num(a(l, ItValorIss));
    p.item_bruto = Num(a(l, ItPesoBruto));
    p.item_unidade = gcTexto(a(l, ItUnidade));
    p.item_comissao = Num(a(l, ItComissao)).toDouble();
    p.item_redicms = Num(a(l, ItRedIcms)).toDouble();
    p.item_clasfisc = gcTextoOuNulo(gcTexto(a(l, ItClasFisc)));
    p.item_sittrib = gcTextoOuNulo(gcTexto(a(l, ItSitTrib)));
    p.imp_ecf = gcTextoOuNulo(gcTexto(a(l, ItEcf)));
    p.col_codigo = gcCodigoOuNulo(a(l, ItVendedor));
    p.extras.append({QStringLiteral("prod_codigo_sec"), gcTextoOuNulo(gcTexto(a(l, ItCodigoSec)))});
    if (convenioReceita) {
      const QString marca = gcTexto(a(l, ItReceita)).trimmed();
      p.est_docto = marca.isEmpty() || marca == QLatin1String("N") ? 1 : 2;
    }
    d.produtos.append(p);
  }

  auto& pg = d.pagamento;
  pg.geraReceber = geraReceber;
  pg.pagtoCartao = cartao;
  pg.pos_numero = t.cmbPOS;
  pg.doctoCartao = t.tdbDoctoCt.trimmed();
  pg.cpr_num = t.cmbCP;
  pg.col_codigo = t.cmbVendedor;
  pg.valorRecebido = v.dblValorRecebido;
  pg.odc_num = v.wOperCaixaPDV;
  pg.movto_seq = v.lngSeqMovFinan;
  const auto& pa = v.xaParcelasVenda;
  for (int l = 1; l <= pa.UpperBound(1); ++l) {
    vendas::Parcela p;
    p.numero = int(vb::Val(gcTexto(pa(l, 0))));
    p.vencto = QDate::fromString(gcTexto(pa(l, 1)).trimmed(), QStringLiteral("dd/MM/yyyy"));
    p.valor = Num(pa(l, 2));
    p.condicao = gcTexto(pa(l, 3));
    pg.parcelas.append(p);
  }
  pg.especies = RegrasPagamento::EspeciesDoDocumento(v.xaEspeciesVenda);
  const auto& ch = v.xaChequesVenda;
  for (int l = 1; l <= ch.UpperBound(1); ++l) {
    vendas::Cheque q;
    q.chq_ban = gcCodigoOuNulo(ch(l, 0));
    q.chq_agencia = gcTexto(ch(l, 1));
    q.chq_cc = gcTexto(ch(l, 2));
    q.chq_num = gcCodigoOuNulo(ch(l, 3));
    q.chq_para = QDate::fromString(gcTexto(ch(l, 4)).trimmed(), QStringLiteral("dd/MM/yyyy"));
    q.chq_valor = Num(ch(l, 5));
    q.chq_titular = gcTexto(ch(l, 6)).trimmed();
    q.chq_docto = gcTexto(ch(l, 7)).trimmed();
    q.rd_parcela = gcCodigoOuNulo(ch(l, 8));
    q.cf_docto = gcTexto(ch(l, 9)).trimmed();
    pg.cheques.append(q);
  }

  d.devolucao.total = t.tdbTotDev;
  d.devolucao.man_codigo = v.wTipoDevolucaoPDV;
  if (v.blnComandaCarregada) {
    d.encerramentos.com_numero = qint64(vb::Val(t.tdbComanda));
    d.encerramentos.com_seq = lngComandaCarregada;
    d.encerramentos.versaoComanda = v.versaoComanda;
  }
  return d;
}

// ---- The slip's own steps

namespace {

struct PassosComanda {
  EstadoComanda& v;
  const TelaComanda& t;
  bool inacabada = false;  // a step ended the recording unfinished (no refusal of a rule)
  QString motivo{};

  struct ProdutoDaLinha {
    bool continuo = false, controlado = false;
    double embalagem = 0;
  };
  static std::optional<ProdutoDaLinha> leProduto(db::Connection& cn, const QString& codigo) {
    QSqlQuery q = cn.Run(QStringLiteral("select prod_uso_continuo, prod_qtde_emb, prod_controlado from") +
                             FuncoesDiv::NomeTabela(QStringLiteral("produtos")) + QStringLiteral("where prod_codigo = ?"),
                         {codigo});
    if (!q.next()) return std::nullopt;
    return ProdutoDaLinha{gcTexto(q.value(0)).trimmed() == QLatin1String("S"),
                          gcTexto(q.value(2)).trimmed() == QLatin1String("S"), q.isNull(1) ? 0 : q.value(1).toDouble()};
  }

  // Continuous use of the written lines, in their order: the products and the customer's rows
  // read in one statement, each line counted on what the lines before it left (a product's
  // first purchase makes the row its next line finds), each row written once with what its
  // last line left, the new rows together and the changed ones together.
  void continuo(db::Connection& cn, const vendas::VendaDocumento& d, const QString& usoContinuo) {
    const bool quemVende = usoContinuo == QLatin1String("T") || (usoContinuo == QLatin1String("V") && !v.wCaixaAberto) ||
                           (usoContinuo == QLatin1String("C") && v.wCaixaAberto);
    if (!quemVende) return;
    QVariantList codigos;
    for (const vendas::LinhaProduto& p : d.produtos)
      if (!p.devolvida) codigos << p.prod_codigo;
    if (codigos.isEmpty()) return;
    const QString cliente = t.tdbDoctoClien;
    const QString tabela = FuncoesDiv::NomeTabela(QStringLiteral("clientes_continuo"));
    struct Produto {
      double embalagem = 0;
      bool guardado = false;  // the customer has its row
      QString dia;            // the row's daily quantity as stored
    };
    QHash<QString, Produto> produtos;
    {
      QVariantList valores{cliente};
      const QString sql =
          QStringLiteral("select a.prod_codigo, a.prod_uso_continuo, a.prod_qtde_emb, c.prod_codigo, c.cont_qtde_dia from") +
          FuncoesDiv::NomeTabela(QStringLiteral("produtos")) + QStringLiteral("a left join") + tabela +
          QStringLiteral("c on c.cf_docto = ? and c.prod_codigo = a.prod_codigo where ") +
          db::EmListaPelaChave(cn, FuncoesDiv::NomeTabela(QStringLiteral("produtos")), QStringLiteral("a"),
                               QStringLiteral("prod_codigo"), codigos, QStringLiteral("varchar"), valores);
      QSqlQuery q = cn.Run(sql, valores);
      while (q.next())
        if (gcTexto(q.value(1)).trimmed() == QLatin1String("S"))
          produtos.insert(gcTexto(q.value(0)), Produto{q.isNull(2) ? 0 : q.value(2).toDouble(), !q.isNull(3),
                                                       gcTexto(q.value(4)).trimmed()});
    }
    struct Escrita {
      bool nova = false;
      Currency qtde;
      QVariant proxima;  // null: the stored date stays
    };
    QHash<QString, Escrita> escritas;
    QStringList ordem;
    for (const vendas::LinhaProduto& p : d.produtos) {
      if (p.devolvida) continue;
      const auto it = produtos.find(p.prod_codigo);
      if (it == produtos.end()) continue;
      v.blnUsoContinuo = true;
      if (!escritas.contains(p.prod_codigo)) ordem << p.prod_codigo;
      Escrita& e = escritas[p.prod_codigo];
      e.qtde = vendas::Arred3(p.item_qtde);
      if (!it->guardado) {
        // Its first purchase: a row with no daily quantity, which the next lines count by.
        e.nova = true;
        it->guardado = true;
        it->dia = QStringLiteral("0");
        continue;
      }
      const QString& dia = it->dia;
      const qint64 porDia =
          dia.isEmpty() ? 1 : Currency::parse(QString(dia).replace(',', '.')).round(0, vb::Rounding::HalfEven).raw() /
                                  Currency::Scale;
      const qint64 pacote = qint64(Currency(it->embalagem).round(0, vb::Rounding::HalfEven).raw() / Currency::Scale);
      // No daily quantity to count by: the stored date by which the purchase runs out stays.
      if (porDia == 0) {
        e.proxima = QVariant(QMetaType::fromType<QDate>());
        continue;
      }
      const qint64 dias = ((p.item_qtde * pacote) / porDia).round(0, vb::Rounding::HalfEven).raw() / Currency::Scale;
      e.proxima = d.dataVenda.addDays(dias);
    }
    gravacao::InsercaoEmLote novas(QStringLiteral("clientes_continuo"));
    db::BatchUpdate mudadas(cn, tabela,
                            QStringLiteral("cont_dt_compra = :compra, cont_qtde_compra = :qtde, "
                                           "cont_dt_proxima = coalesce(:proxima, cont_dt_proxima)"),
                            {{QStringLiteral("cf_docto"), QStringLiteral("varchar")},
                             {QStringLiteral("prod_codigo"), QStringLiteral("varchar")}},
                            {{QStringLiteral("compra"), QStringLiteral("timestamp")},
                             {QStringLiteral("qtde"), QStringLiteral("numeric")},
                             {QStringLiteral("proxima"), QStringLiteral("timestamp")}});
    for (const QString& codigo : std::as_const(ordem)) {
      const Escrita& e = escritas[codigo];
      if (e.nova)
        novas.add({QStringLiteral("cf_docto"), QStringLiteral("prod_codigo"), QStringLiteral("cont_qtde_dia"),
                   QStringLiteral("cont_qtde_compra"), QStringLiteral("cont_dt_compra")},
                  {cliente, codigo, 0, QVariant::fromValue(e.qtde), d.dataVenda});
      else
        mudadas.add({cliente, codigo, d.dataVenda, QVariant::fromValue(e.qtde), e.proxima});
    }
    novas.grava(cn);
    if (mudadas.size() > 0) mudadas.run();
  }

  void controladoDaLinha(const vendas::LinhaProduto& p) {
    int linha = p.item_numero;
    ++v.QtdeControlado;
    FuncoesDiv::GravaLogVenda(QStringLiteral("Venda de Controlado: ") + t.tdbDescClient + QStringLiteral("  --  ") +
                              p.prod_codigo);
    QWidget* w = Formularios::Cria(QStringLiteral("frmSngpcVendas"));
    if (!w) return;
    auto escreve = [w](const char* nome, const QString& texto) {
      if (QObject* o = w->findChild<QObject*>(QString::fromLatin1(nome))) o->setProperty("text", texto);
    };
    escreve("tdbNome", t.tdbDescClient);
    escreve("tdbCodigo", p.prod_codigo);
    // The box takes a whole number of up to three digits: "1,00" would stay "1,0" and read as 0.
    escreve("tdbQtde", QString::number(qRound64(Num(v.XAItens(linha, ItQtde)).toDouble())));
    escreve("tdbLote", gcTexto(v.XAItens(linha, ItLote)));
    escreve("tdbCRM", t.wCRM_receita);
    QPointer<frmSngpcVendas> form = qobject_cast<frmSngpcVendas*>(w);
    if (form) form->gravacaoAdiada = true;
    Formularios::MostraModal(w);
    if (form && !form->valoresAdiados.isEmpty()) v.controladosPendentes << form->valoresAdiados;
    FuncoesDiv::GravaLogVenda(QStringLiteral("Finalizou venda de controlado"));
  }

  bool para(const QString& texto) {
    inacabada = true;
    motivo = texto;
    return false;
  }

  // The authorisation, the government programme's text; false ends the recording unfinished.
  bool autorizacao(db::Connection& cn, vendas::VendaDocumento& d) {
    if (v.lngPosConvenio != 0 && !autorizaCartao(cn, d)) return false;
    if (!v.strAutorizacaoFP.isEmpty()) gcPoe(d, QStringLiteral("ped_autorizacao"), v.strAutorizacaoFP);
    return true;
  }

  bool autorizaCartao(db::Connection& cn, vendas::VendaDocumento& d) {
    const QString tipo = v.wCon_Web.trimmed();
    QString endereco, codigo, senha;
    {
      QSqlQuery q = cn.Run(QStringLiteral("select pos_conexao, pos_cod_acesso, pos_senha_acesso from") +
                               FuncoesDiv::NomeTabela(QStringLiteral("pos")) +
                               QStringLiteral("where emp_codigo = ? and est_codigo = ? and pos_numero = ?"),
                           {int(intEmpresa), int(intEstab), v.lngPosConvenio});
      if (q.next()) {
        endereco = gcTexto(q.value(0));
        codigo = gcTexto(q.value(1));
        const QString guardada = gcTexto(q.value(2));
        if (!guardada.isEmpty()) senha = crypto::Decifra(guardada, crypto::ChaveDeTexto(strChaveCripto));
      }
    }
    auto& aut = convenio::Autorizador();
    const QString cartao = v.wNumCartao;
    QString erro;
    if (tipo == QLatin1String("1")) {
      const auto r = aut.GeraAutorizacao(endereco, cartao.mid(1), cartao.left(1), CentavosPar(t.tdbTotal), codigo, senha,
                                         qint32(vb::Val(gcTexto(t.cmbCP))), &erro);
      if (!r) return para(erro);
      const qsizetype m = r->indexOf(QLatin1String("mensagem="));
      if (m >= 0) {
        gcMensagem(r->mid(m + 9), "16", QStringLiteral("Gera Autorização"));
        return para(r->mid(m + 9));
      }
      v.wGerouAut = true;
      v.wNum_Autor = NumeroInicial(r->mid(10, 10));
      const QString numero = QString::number(qint64(v.wNum_Autor));
      gcPoe(d, QStringLiteral("ped_autorizacao"), numero);
      gcPoe(d, QStringLiteral("ped_cartao"), cartao.mid(1));
      gcPoe(d, QStringLiteral("ped_cartao_nome"), v.wNomeCartao);
      gcPoe(d, QStringLiteral("pos_numero"), v.lngPosConvenio);
      gcPoe(d, QStringLiteral("ped_chapa"), v.wNumChapa);
      informaProdutos(aut, endereco, numero);
      return true;
    }
    if (tipo == QLatin1String("2")) {
      const QStringList argumentos{codigo.trimmed(),
                                   senha,
                                   cartao.trimmed(),
                                   vb::CStr((t.tdbTotal * 100).toDouble()).trimmed(),
                                   QString::number(v.xaParcelasVenda.UpperBound(1) < 1 ? 0 : v.xaParcelasVenda.UpperBound(1)),
                                   v.wChaveWeb};
      const auto r = aut.EfetuaVenda(endereco, argumentos, &erro);
      if (!r) return para(erro);
      if (r->startsWith(QLatin1String("Erro:"))) {
        gcMensagem(*r, "16", QStringLiteral("Consulta Web"));
        return para(*r);
      }
      if (r->startsWith(QLatin1String("Autorizacao = "))) {
        const auto numero = AutorizacaoEfetuada(*r);
        if (!numero) return para(QStringLiteral("Autorização inválida: ") + r->section(QLatin1Char('\n'), 0, 0));
        v.wNum_Autor = *numero;
        gcPoe(d, QStringLiteral("ped_autorizacao"), QString::number(qint64(v.wNum_Autor)));
        gcPoe(d, QStringLiteral("ped_cartao"), cartao.mid(1));
        gcPoe(d, QStringLiteral("ped_cartao_nome"), v.wNomeCartao);
        gcPoe(d, QStringLiteral("pos_numero"), v.lngPosConvenio);
      }
      return true;
    }
    if (tipo == QLatin1String("5")) {
      gcPoe(d, QStringLiteral("ped_autorizacao"), QString::number(qint64(v.wNum_Autor)));
      gcPoe(d, QStringLiteral("ped_cartao"), cartao);
      gcPoe(d, QStringLiteral("ped_cartao_nome"), v.wNomeCartao.trimmed());
      gcPoe(d, QStringLiteral("pos_numero"), 5);
      gcPoe(d, QStringLiteral("ped_chapa"), QString::number(qint64(vb::Val(v.wNumChapa))));
      return true;
    }
    if (tipo == QLatin1String("99")) return comunix(aut, d);
    return true;
  }

  void informaProdutos(convenio::AutorizadorConvenio& aut, const QString& endereco, const QString& numero) {
    const QString chave = QStringLiteral("91") + QString::number(intEmpresa) + QString::number(intEstab);
    const bool farmacia = FuncoesDiv::LeParametro(6, chave, false, QString()).trimmed() == QLatin1String("S");
    const QString lista = ListaProdutosConvenio(v.XAItens, farmacia, t.wCRM_receita);
    // Fewer than three digits leave no authorisation text to report under.
    QString resposta;
    if (numero.size() > 2) {
      QString erro;
      const auto r = aut.InformarProdutos(endereco, numero.left(numero.size() - 2), lista, &erro);
      resposta = r ? *r : erro;
      if (r && r->isEmpty()) return;
    }
    gcMensagem(QStringLiteral("Problemas na hora de informar os produtos vendidos ao convênio.") + QChar(13) +
                   QStringLiteral("Favor realizar a operação posteriormente.") + QChar(13) + resposta,
               "16", QStringLiteral("Gera Autorização"));
  }

  bool comunix(convenio::AutorizadorConvenio& aut, vendas::VendaDocumento& d) {
    comunix::Venda venda;
    venda.total = t.tdbTotal;
    venda.parcelas = qMax(0, v.xaParcelasVenda.UpperBound(1));
    venda.comanda = qint64(vb::Val(t.tdbComanda));
    venda.receita = {t.wCRM_data, t.wCRM_numerorec, t.wCRM_conselho, t.wCRM_receita, t.wCRM_nome};
    venda.comReceita = blnCartaoComunix;
    for (int l = 1; l <= v.XAItens.UpperBound(1); ++l) {
      comunix::ItemComunix i;
      i.produto = gcTexto(v.XAItens(l, ItCodigo));
      i.quantidade = Num(v.XAItens(l, ItQtde)).toDouble();
      i.subtotal = Num(v.XAItens(l, ItSubtotal));
      i.acrescimo = Num(v.XAItens(l, ItAjusteValor));
      i.precoUnitario = Num(v.XAItens(l, ItUnitario));
      i.descricao = gcTexto(v.XAItens(l, ItDescricao));
      i.semReceita = gcTexto(v.XAItens(l, ItReceita)).trimmed() == QLatin1String("N");
      venda.itens << i;
    }
    const comunix::ResultadoVenda r = aut.Venda(venda);
    if (r.enviado) v.wGerouAut = true;
    // The mark learns where its approval lies; a request never handed over leaves nothing.
    if (!r.enviado) convenio::RetiraPendencia(cnnBanco, v.marcaComunix);
    else if (!r.arquivoRetorno.isEmpty()) convenio::RegistraArquivo(cnnBanco, v.marcaComunix, r.arquivoRetorno);
    if (!r.aprovado) return para(QString());
    // The mark takes the approval's number, by which its undo is sent.
    convenio::RegistraAprovacao(cnnBanco, v.marcaComunix, QString(), r.autorizacao.trimmed());
    bool ok = false;
    const qint64 numero = r.autorizacao.trimmed().toLongLong(&ok);
    if (!ok) return para(QStringLiteral("Autorização inválida: ") + r.autorizacao);
    v.wNum_Autor = double(numero);
    v.wNomeCartao = r.portador;
    v.lngPosConvenio = 99;
    gcPoe(d, QStringLiteral("ped_autorizacao"), QString::number(numero));
    gcPoe(d, QStringLiteral("ped_cartao"), r.cartao);
    gcPoe(d, QStringLiteral("ped_cartao_nome"), r.portador);
    gcPoe(d, QStringLiteral("pos_numero"), 99);
    gcPoe(d, QStringLiteral("ped_chapa"), QVariant());
    return true;
  }

  // The pending delivery and the first row of its history.
  void entrega(db::Connection& cn, const vendas::VendaDocumento& d) {
    const vendas::ChavePedido& k = d.chave;
    const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl.toUpper()};
    cn.Execute(QStringLiteral("insert into") + FuncoesDiv::NomeTabela(QStringLiteral("entregas")) +
                   QStringLiteral("(emp_codigo, est_codigo, ped_numero, ped_compl, col_codigo, ent_romaneio, "
                                  "ent_status, ent_data, ent_ender, ent_bairro, ent_cep, ent_cidade, ent_uf, ent_fone, "
                                  "ent_formapagto, ent_vr_troco, ent_num_ent, ent_observacao) "
                                  "values (?, ?, ?, ?, null, null, 0, ?, ?, ?, ?, ?, ?, ?, null, ?, null, ?)"),
               chave + QVariantList{d.dataVenda, v.wEnt_Ender, v.wEnt_Bairro,
                                    v.wEnt_CEP == 0 ? QVariant() : QVariant(QString::number(v.wEnt_CEP)), v.wEnt_Cidade,
                                    v.wEnt_UF, v.wEnt_Fone,
                                    QVariant::fromValue(TrocoEntrega(v.wEnt_Valor, v.dblValorContraEntrega)),
                                    v.wEnt_Obs});
    cn.Execute(QStringLiteral("insert into") + FuncoesDiv::NomeTabela(QStringLiteral("entregas_status")) +
                   QStringLiteral("(emp_codigo, est_codigo, ped_numero, ped_compl, ent_st_sequencia, ent_st_status, "
                                  "ent_st_datahora, ent_st_usuario, ent_st_observacao) values (?, ?, ?, ?, 1, 0, ?, ?, null)"),
               chave + QVariantList{QDateTime(d.dataVenda, ui::clock().now().time()), strUsuario});
  }
};

}  // namespace

db::Connection::Leitura LeituraControlados(db::Connection& cn, const vendas::VendaDocumento& doc) {
  QVariantList codigos;
  for (const auto& p : doc.produtos) codigos << p.prod_codigo;
  const QString produtos = FuncoesDiv::NomeTabela(QStringLiteral("produtos"));
  QVariantList valores;
  const QString lista = db::EmListaPelaChave(cn, produtos, QStringLiteral("p"), QStringLiteral("prod_codigo"), codigos,
                                             QStringLiteral("varchar"), valores);
  return {QStringLiteral("select count(*) from") + produtos + QStringLiteral("p where p.prod_controlado = 'S' and ") + lista,
          valores};
}

void TelasControlados(db::Connection& cn, EstadoComanda& v, const TelaComanda& t) {
  v.controladosPendentes.clear();
  const vendas::VendaDocumento doc = MontaDocumentoComanda(v, t, false, false, false);
  // Only a sale with a controlled line asks for the controlled-medicine switch.
  if (doc.produtos.isEmpty()) return;
  {
    const QVector<QVariantList> lida = FuncoesDiv::LeiturasProntas::lidas(cn, {LeituraControlados(cn, doc)}).value(0);
    if (lida.isEmpty() || lida.first().value(0).toLongLong() == 0) return;
  }
  if (FuncoesDiv::LeParametro(6, QStringLiteral("127"), true, QString()).trimmed() != QLatin1String("S")) return;
  PassosComanda passos{v, t};
  vendas::GanchosVenda g;
  g.telaDaLinha = [&](db::Connection& c, const vendas::VendaDocumento&, const vendas::LinhaProduto& p, int) {
    const auto produto = PassosComanda::leProduto(c, p.prod_codigo);
    if (produto && produto->controlado) passos.controladoDaLinha(p);
  };
  vendas::TelasDasLinhas(cn, doc, PerfilComanda(v), g);
}

std::optional<QString> ConfereCarregados(db::Connection& cn, const EstadoComanda& v, qint64 com_numero) {
  if (v.blnComandaCarregada && com_numero != 0 && !v.versaoComanda.isEmpty() &&
      vendas::VersaoComanda(cn, intEmpresa, intEstab, com_numero, lngComandaCarregada) != v.versaoComanda)
    return vendas::kComandaAlterada;
  const QVector<db::Connection::Leitura> leituras = LeiturasCarregado(v);
  if (leituras.isEmpty()) return std::nullopt;
  // The recording's own refusals of the stored order, in its order, from one read.
  const QVector<QVector<QVariantList>> lidas = FuncoesDiv::LeiturasProntas::lidas(cn, leituras);
  vendas::EstadoGravacao e;
  vendas::LeEstadoAnterior(lidas[0], e);
  if (!v.blnOrcamento && e.statusAnterior == vendas::kStatusConfirmado) return kPedidoConfirmado;
  if (e.statusAnterior == vendas::kStatusCancelado) return kPedidoCancelado;
  if (vendas::VersaoDe(lidas.mid(1)) != v.pedidoCarregado.versao) return kPedidoAlterado;
  return std::nullopt;
}

QVector<db::Connection::Leitura> LeiturasCarregado(const EstadoComanda& v) {
  const auto& carregado = v.pedidoCarregado;
  if (carregado.versao.isEmpty() || carregado.numero != v.wPedido || carregado.compl_ != v.wPedCompl) return {};
  vendas::VendaDocumento d;
  d.chave = {intEmpresa, intEstab, carregado.numero, carregado.compl_};
  return QVector<db::Connection::Leitura>{vendas::LeituraEstadoAnterior(d)} + vendas::LeiturasVersao(d.chave);
}

InstalacaoComanda InstalaComanda(vendas::TransacaoVenda& tr, EstadoComanda& v, const TelaComanda& t, bool geraReceber,
                                 bool cartao, bool alterar, bool paradaFalha) {
  InstalacaoComanda inst;
  inst.doc = MontaDocumentoComanda(v, t, geraReceber, cartao, alterar);
  tr.perfil() = PerfilComanda(v);
  auto passos = std::make_shared<PassosComanda>(PassosComanda{v, t});
  inst.inacabada = [passos] { return passos->inacabada; };

  vendas::GanchosVenda& g = tr.ganchos();
  vendas::PerfilVenda* perfil = &tr.perfil();
  // The stored status: a sale over a confirmed order, a quote or order over anything but a
  // quote or an order, is refused.
  g.numeroPedido = [&v, alterar, perfil](db::Connection& c, vendas::VendaDocumento& d, QString& texto) {
    // A stored order is judged under its row's lock: another slip confirming it, or the office
    // changing or cancelling it, waits for this recording or is waited for.
    if (alterar) vendas::TravaPedido(c, d.chave);
    vendas::EstadoGravacao e;
    vendas::LeEstadoAnterior(c, d, e);
    const bool recusa = v.blnOrcamento ? (e.statusAnterior != 0 && e.statusAnterior != 1) : e.statusAnterior == 2;
    if (recusa) {
      if (v.blnOrcamento) perfil->textoFalha = QStringLiteral("Não foi possível incluir o orçamento.");
      texto = kPedidoConfirmado;
      return false;
    }
    const auto& carregado = v.pedidoCarregado;
    if (!alterar || carregado.versao.isEmpty() || carregado.numero != v.wPedido || carregado.compl_ != v.wPedCompl)
      return true;
    if (e.statusAnterior == vendas::kStatusCancelado) {
      texto = kPedidoCancelado;
      return false;
    }
    if (vendas::VersaoPedido(c, {d.chave.emp_codigo, d.chave.est_codigo, carregado.numero, carregado.compl_}) !=
        carregado.versao) {
      texto = kPedidoAlterado;
      return false;
    }
    return true;
  };
  const QString usoContinuo = FuncoesDiv::LeParametro(6, QStringLiteral("88"), false, QString()).trimmed();
  const bool comContinuo = usoContinuo == QLatin1String("T") || usoContinuo == QLatin1String("V") ||
                           usoContinuo == QLatin1String("C");
  if (comContinuo) {
    // The step writes only clientes_continuo: the lines go together, the step after them.
    g.depoisDasLinhas = [passos, usoContinuo](db::Connection& c, const vendas::VendaDocumento& d) {
      passos->continuo(c, d, usoContinuo);
    };
  }
  g.antesDoPedido = [passos, paradaFalha](db::Connection& c, vendas::VendaDocumento& d, QString& texto) {
    // The controlled-medicine records the forms accepted before the transaction.
    for (const QVariantList& registro : passos->v.controladosPendentes) frmSngpcVendas::GravaRegistro(registro);
    if (passos->autorizacao(c, d)) return true;
    // The authorisation that did not go through fails the sale (no rule refused it).
    if (paradaFalha) throw vb::Error(vb::ErrDatabase, passos->motivo);
    texto = passos->motivo;
    return false;
  };
  if (t.chkEntrega && !v.blnOrcamento)
    g.depoisDoPedido = [passos](db::Connection& c, const vendas::VendaDocumento& d, vendas::RastroVenda& rastro) {
      passos->entrega(c, d);
      rastro.entrega = true;
    };
  if (v.blnLimiteNaGravacao) {
    RegrasPagamento::OpcoesLimite o;
    o.carenciaDias = int(vb::Val(Param::LeParametro(Param::CarenciaBloqueioVenda)));
    o.compraAtual = t.tdbTotal;
    g.limiteCredito = LiberacaoVenda::RejulgaLimite(t.tdbDoctoClien, o);
  }
  // Recorded whole: nothing is pending any more.
  tr.depois([&v](db::Connection&, const vendas::VendaDocumento&, const vendas::RastroVenda&, QString&) {
    v.blnGravacaoPendente = false;
    v.controladosPendentes.clear();
    return true;
  });
  return inst;
}

ResultadoComanda GravaComanda(db::Connection& cn, EstadoComanda& v, const TelaComanda& t, bool geraReceber,
                              bool cartao, bool alterar) {
  ResultadoComanda res;
  vendas::TransacaoVenda tr(cn, PerfilComanda(v));
  // A failure is the caller's to report; a rule's refusal is shown here.
  tr.mostraMensagem(false);
  InstalacaoComanda inst = InstalaComanda(tr, v, t, geraReceber, cartao, alterar, false);
  const vendas::ResultadoGravacao r = tr.executa(inst.doc);
  res.numeroNota = r.numeroNota;
  if (inst.doc.pagamento.pagtoCartao) res.doctoCartao = inst.doc.pagamento.doctoCartao;
  res.desfecho = r.desfecho;
  res.mensagem = r.mensagem;
  res.rastro = r.rastro;
  if (r.desfecho == vendas::Desfecho::Gravada || r.desfecho == vendas::Desfecho::Falhou || inst.inacabada()) return res;

  // A rule refused the sale: undone and reported here.
  res.desfeita = true;
  if (!alterar) {
    v.wPedido = 0;
    v.wPedCompl.clear();
  }
  try {
    if (cn.transactionLevel() > 0) cn.RollbackTrans();
  } catch (const std::exception&) {
  }
  ui::screen().setMousePointer(ui::vbDefault);
  FuncoesDiv::MensagemStatus(QString());
  tr.mostraFalha(r.mensagem);
  v.blnErroGravacao = true;
  return res;
}

}  // namespace Comanda

// ---- The window

Comanda::TelaComanda frmvenVendasComanda::telaComanda() const {
  Comanda::TelaComanda t;
  t.tdbDoctoClien = tdbDoctoClien->text();
  t.tdbDescClient = tdbDescClient->text();
  t.con_codigo = con_codigo->text();
  t.con_cod_conv = con_cod_conv->text();
  t.con_web = con_web->text();
  t.tdbTotal = tdbTotal->valorOuZero();
  t.tdbSubtotal = tdbSubtotal->valorOuZero();
  t.tdbAjuste = tdbAjuste->valorOuZero();
  t.tdbTotDev = tdbTotDev->valorOuZero();
  t.tdbDataPed = tdbDataPed->data().value_or(QDate());
  t.tdbObs = tdbObs->toPlainText();
  t.tdbComanda = tdbComanda->valor();
  t.tdbNF = tdbNF->valor();
  t.tdbSerieNF = tdbSerieNF->text();
  t.tdbDoctoCt = tdbDoctoCt->text();
  auto escolhido = [](const QComboBox* c) { return c->currentIndex() < 0 ? QVariant() : c->currentData(); };
  t.cmbVendedor = escolhido(cmbVendedor);
  t.cmbCP = escolhido(cmbCP);
  t.cmbTabela = escolhido(cmbTabela);
  t.cmbPOS = escolhido(cmbPOS);
  t.optOrcamento = optOrcamento->isChecked();
  t.chkEntrega = chkEntrega->isChecked();
  if (auto* receita = qobject_cast<frmVenReceita*>(Formularios::Carregada(QStringLiteral("frmVenReceita")))) {
    t.wCRM_receita = receita->wCRM_receita;
    t.wCRM_nome = receita->wCRM_nome;
    t.wCRM_data = receita->wCRM_data;
    t.wCRM_numerorec = receita->wCRM_numerorec;
    t.wCRM_conselho = receita->wCRM_conselho;
  }
  return t;
}

void frmvenVendasComanda::Setrecord(bool blnGeraReceber, bool blnCartao, bool blnAlterar) {
  const Comanda::TelaComanda t = telaComanda();
  Comanda::ResultadoComanda r;
  try {
    r = Comanda::GravaComanda(cnnBanco, venda, t, blnGeraReceber, blnCartao, blnAlterar);
  } catch (const std::exception& e) {
    // Left pending: the include's failure path rolls back and reports.
    vb::Err().Set(e);
    return;
  }
  if (r.desfecho == vendas::Desfecho::Gravada && !r.numeroNota.isEmpty()) tdbNF->setTexto(r.numeroNota);
  // The terminal's last document follows the one recorded.
  if (r.desfecho == vendas::Desfecho::Gravada && !r.doctoCartao.isEmpty()) tdbDoctoCt->setText(r.doctoCartao);
  if (r.desfeita && (r.mensagem.startsWith(QLatin1String("O valor dos itens")) ||
                     r.mensagem.startsWith(QLatin1String("Produto "))))
    ProtocoloBotoes::BotoesNavegacao(adoRSVenda);
  // Stopped unfinished: the reason for the include's failure message.
  if (!r.desfeita && r.desfecho != vendas::Desfecho::Gravada) vb::Err().Description = r.mensagem;
}
