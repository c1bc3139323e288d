#include "sales/transfers/RegrasTransferencia.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/Numeracao.h"
#include "sales/posting/Travas.h"
#include "sales/posting/VendaDocumento.h"

#include <QComboBox>
#include <QDateTime>
#include <QMap>
#include <QSqlQuery>
#include <cmath>

namespace RegrasTransferencia {

namespace {

using FuncoesDiv::NomeTabela;

// Line row: positions 1 to 34 follow the table's column order; 35 and 36 the nature.
const char* const kItensTransf[kPosicoesItem] = {
    "emp_codigo",   "est_codigo",   "ped_numero",    "ped_compl",     "item_numero",  "prod_codigo",
    "item_qtde",    "item_peso",    "item_bruto",    "item_vlunit",   "item_subtotal", "item_difer",
    "item_total",   "item_base",    "item_aicms",    "item_vicms",    "item_aipi",    "item_vipi",
    "item_aiss",    "item_viss",    "item_unidade",  "item_comissao", "pre_valor",    "prod_cusme",
    "item_redicms", "item_clasfisc", "item_sittrib", "prod_tipo",     "item_descr",   "imp_ecf",
    "est_docto",    "est_indice",   "col_codigo",    "prod_codigo_sec", "item_natoper", "item_nocomp"};

// Header row: positions 1 to 45 follow the table's column order; the rest (a quantity text,
// flags and copies of the number) has no column here.
const char* const kCabecalhoTransf[45] = {
    "emp_codigo",   "est_codigo",    "ped_numero",   "ped_compl",    "cf_docto",      "ped_emissao",
    "ped_total",    "col_codigo",    "cpr_num",      "tab_codigo",   "ped_formapagto", "mot_codigo",
    "veic_codigo",  "ped_data",      "ped_entrega",  "ped_previsao", "ped_natoper",   "ped_nocomp",
    "ped_subtotal", "ped_difer",     "ped_tipofrete", "ped_frete",   "ped_auxiliar",  "ped_nf",
    "ped_numcf",    "ped_status",    "ped_obs",      "ped_numcaixa", "login_id",      "ped_tipo",
    "ped_cliente",  "ped_cnpj",      "ped_inscricao", "ped_endereco", "ped_bairro",   "ped_cep",
    "ped_cidade",   "ped_uf",        "ped_fone",     "ped_hora_venda", "ped_mot_nome", "ped_mot_docto",
    "ped_mot_ender", "ped_mot_cidade", "ped_mot_estado"};

// Inserts the row given by position; positions without a value (or without a column) are
// left to the table's defaults.
void InserePorPosicaoTr(db::Connection& cn, const QString& tabela, const QMap<int, QVariant>& valores,
                        QString (*coluna)(int)) {
  QStringList nomes, marcas;
  QVariantList lista;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
    const QString c = coluna(it.key());
    if (c.isEmpty()) continue;
    nomes << c;
    marcas << QStringLiteral("?");
    lista << it.value();
  }
  cn.Execute(QStringLiteral("insert into") + NomeTabela(tabela) + QStringLiteral("(") + nomes.join(QStringLiteral(", ")) +
                 QStringLiteral(") values (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
             lista);
}

QVariant NuloSeVazioTr(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }

QString ChaveSqlTr() {
  return QStringLiteral(" emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
}
QVariantList ChaveValoresTr(const Chave& c) {
  return {int(c.emp_codigo), int(c.est_codigo), c.ped_numero, c.ped_compl};
}

// Runs `corpo` in a transaction of its own (a savepoint inside the caller's): committed when
// it returns, rolled back when it raises.
template <typename F>
auto EmTransacaoTr(db::Connection& cn, F corpo) -> decltype(corpo()) {
  cn.BeginTrans();
  try {
    if constexpr (std::is_void_v<decltype(corpo())>) {
      corpo();
      cn.CommitTrans();
    } else {
      auto r = corpo();
      cn.CommitTrans();
      return r;
    }
  } catch (...) {
    cn.RollbackTrans();
    throw;
  }
}

void MudaEstoqueTr(db::Connection& cn, const Chave& c, const QString& prod, Currency delta) {
  cn.Execute(QStringLiteral("update") + NomeTabela("produtos_detalhe") +
                 QStringLiteral("set prod_estatual = coalesce(prod_estatual, 0) + ? "
                                "where emp_codigo = ? and est_codigo = ? and prod_codigo = ?"),
             {QVariant(delta), int(c.emp_codigo), int(c.est_codigo), prod});
}

Currency MoedaTr(const QVariant& v) {
  if (v.isNull()) return Currency();
  if (v.userType() == QMetaType::fromType<Currency>().id()) return v.value<Currency>();
  if (const auto c = Currency::tryParse(v.toString())) return *c;  // numeric text keeps its digits
  return Currency(v.toDouble());
}

// Takes the transfer's number: the largest of orders and order lines, plus one. Transfers take
// it one at a time; a sale under the same complement checks its number under the same order
// key (ConfereNumeroPedido), held until the first line is written.
qint64 ReservaNumeroTr(db::Connection& cn, const Chave& c) {
  cn.LockForUpdate(QStringLiteral("pedidos"));
  vendas::TravasVenda travas;
  travas.pedido({c.emp_codigo, c.est_codigo, 0, c.ped_compl});
  travas.trava(cn);
  QSqlQuery q = cn.Run(QStringLiteral("select max(ped_numero) from") + NomeTabela("pedidos") +
                       QStringLiteral("union all select max(ped_numero) from") + NomeTabela("pedidos_itens"));
  qint64 maior = 0;
  while (q.next())
    if (!q.value(0).isNull()) maior = std::max(maior, q.value(0).toLongLong());
  return maior + 1;
}

void InsereCabecalhoTr(db::Connection& cn, const Chave& c, const Cabecalho& k, Currency total) {
  const QVariant data = k.data.isValid() ? QVariant(k.data.startOfDay()) : QVariant();
  const QMap<int, QVariant> v{
      {1, int(c.emp_codigo)}, {2, int(c.est_codigo)}, {3, c.ped_numero}, {4, c.ped_compl},
      {5, NuloSeVazioTr(k.cf_docto)}, {6, data}, {7, QVariant(total)}, {8, k.col_codigo},
      {9, k.cpr_num}, {10, 1}, {11, 0}, {14, data}, {15, data},
      {17, NuloSeVazioTr(k.natoper)}, {18, k.nocomp}, {19, QVariant(total)}, {20, QVariant(Currency())},
      {21, 0}, {22, QVariant(Currency())}, {23, 0}, {24, 0}, {25, 0}, {26, 2}, {28, 0},
      {29, NuloSeVazioTr(k.login)}};
  InserePorPosicaoTr(cn, QStringLiteral("pedidos"), v, &ColunaCabecalho);
}

bool ExisteCabecalhoTr(db::Connection& cn, const Chave& c) {
  QSqlQuery q = cn.Run(QStringLiteral("select count(*) from") + NomeTabela("pedidos") + QStringLiteral("where") +
                           ChaveSqlTr(),
                       ChaveValoresTr(c));
  return q.next() && q.value(0).toLongLong() > 0;
}

Currency TotalLinhasTr(db::Connection& cn, const Chave& c) {
  QSqlQuery q = cn.Run(QStringLiteral("select item_subtotal from") + NomeTabela("pedidos_itens") + QStringLiteral("where") +
                           ChaveSqlTr(),
                       ChaveValoresTr(c));
  Currency t;
  while (q.next()) t += MoedaTr(cn.fromDb(q.value(0), q.isNull(0)));
  return t;
}

}  // namespace

// ---- Nature of operation

int LocNO(const QStringList& entradas, bool outroEstado, const QString& codigo, const QString& complemento) {
  QString cod = codigo, comp = complemento;
  if (cod.isEmpty() && comp.isEmpty()) {
    // A transfer reads the station-wide parameter afresh and falls back on the usual natures.
    QString p = FuncoesDiv::LeParametro(6, outroEstado ? QStringLiteral("13") : QStringLiteral("12"), false,
                                        QStringLiteral("GERAL"));
    if (p.trimmed().isEmpty()) p = outroEstado ? QStringLiteral("6102;1") : QStringLiteral("5102;1");
    std::tie(cod, comp) = RegrasPagamento::NaturezaPadrao(p);
    cod = cod.trimmed();
    comp = comp.trimmed();
  }
  return RegrasPagamento::LocNO(entradas, cod, comp);
}

int LocNO(const QComboBox& caixa, bool outroEstado, const QString& codigo, const QString& complemento) {
  QStringList t;
  for (int i = 0; i < caixa.count(); ++i) t << caixa.itemText(i);
  return LocNO(t, outroEstado, codigo, complemento);
}

// ---- Positional rows

QString ColunaItem(int posicao) {
  if (posicao < 1 || posicao > kPosicoesItem) return {};
  return QString::fromLatin1(kItensTransf[posicao - 1]);
}

QString ColunaCabecalho(int posicao) {
  if (posicao < 1 || posicao > 45) return {};
  return QString::fromLatin1(kCabecalhoTransf[posicao - 1]);
}

// ---- Postings

ResultadoLinha GravaLinha(db::Connection& cn, Chave& chave, const Linha& l, bool baixaEstoque, const Cabecalho* cabecalho) {
  if (l.prod_codigo.trimmed().isEmpty()) throw vb::Error(5, QStringLiteral("Produto não informado."));
  const qint64 numeroAntes = chave.ped_numero;
  try {
    return EmTransacaoTr(cn, [&] {
      ResultadoLinha r;
      if (chave.ped_numero <= 0) chave.ped_numero = ReservaNumeroTr(cn, chave);
      r.ped_numero = chave.ped_numero;
      QVariant cusme = l.prod_cusme.value_or(QVariant());
      if (!l.prod_cusme) {
        QSqlQuery q = cn.Run(QStringLiteral("select prod_ultcusme from") + NomeTabela("produtos_detalhe") +
                                 QStringLiteral("where emp_codigo = ? and est_codigo = ? and prod_codigo = ?"),
                             {int(chave.emp_codigo), int(chave.est_codigo), l.prod_codigo});
        if (q.next()) cusme = cn.fromDb(q.value(0), q.isNull(0));
      }
      if (baixaEstoque) {
        // The product's stock is locked as every recording locks it.
        vendas::TravasVenda travas;
        travas.produto(chave.emp_codigo, chave.est_codigo, l.prod_codigo);
        travas.trava(cn);
        MudaEstoqueTr(cn, chave, l.prod_codigo, Currency() - l.qtde);
      }

      QVariantList valores = ChaveValoresTr(chave);
      valores << l.prod_codigo;
      QSqlQuery q = cn.Run(QStringLiteral("select item_numero, item_qtde from") + NomeTabela("pedidos_itens") +
                               QStringLiteral("where") + ChaveSqlTr() + QStringLiteral(" and prod_codigo = ?"),
                           valores);
      if (q.next()) {
        r.item_numero = q.value(0).toInt();
        const Currency guardada = MoedaTr(cn.fromDb(q.value(1), q.isNull(1)));
        r.qtde = (guardada + l.qtde).round(0);
        const Currency subtotal = (r.qtde * l.vlunit).round(4);
        cn.Execute(QStringLiteral("update") + NomeTabela("pedidos_itens") +
                       QStringLiteral("set item_qtde = ?, item_vlunit = ?, pre_valor = ?, item_subtotal = ?, item_total = ? "
                                      "where") +
                       ChaveSqlTr() + QStringLiteral(" and item_numero = ?"),
                   QVariantList{QVariant(r.qtde), QVariant(l.vlunit), QVariant(l.vlunit), QVariant(subtotal),
                                QVariant(subtotal)} +
                       ChaveValoresTr(chave) + QVariantList{r.item_numero});
      } else {
        q.finish();
        QSqlQuery m = cn.Run(QStringLiteral("select max(item_numero) from") + NomeTabela("pedidos_itens") +
                                 QStringLiteral("where") + ChaveSqlTr(),
                             ChaveValoresTr(chave));
        r.item_numero = (m.next() && !m.value(0).isNull() ? m.value(0).toInt() : 0) + 1;
        r.nova = true;
        r.qtde = l.qtde;
        const Currency subtotal = (l.qtde * l.vlunit).round(4);
        const int indice = vendas::ProximoIndiceEstoque(cn, chave.emp_codigo, chave.est_codigo);
        const QVariant zero = QVariant(Currency());
        const QMap<int, QVariant> v{
            {1, int(chave.emp_codigo)}, {2, int(chave.est_codigo)}, {3, chave.ped_numero}, {4, chave.ped_compl},
            {5, r.item_numero}, {6, l.prod_codigo}, {7, QVariant(l.qtde)}, {8, zero}, {9, zero},
            {10, QVariant(l.vlunit)}, {11, QVariant(subtotal)}, {12, zero}, {13, QVariant(subtotal)}, {14, zero},
            {15, zero}, {17, zero}, {18, zero}, {19, zero}, {20, zero}, {21, QStringLiteral("UN")}, {22, zero},
            {23, QVariant(l.vlunit)}, {24, cusme}, {25, zero}, {28, QStringLiteral("P")}, {29, l.item_descr},
            {30, QStringLiteral("FF")}, {32, indice}, {33, l.col_codigo}, {35, NuloSeVazioTr(l.natoper)},
            {36, l.nocomp}};
        InserePorPosicaoTr(cn, QStringLiteral("pedidos_itens"), v, &ColunaItem);
      }
      if (cabecalho) {
        const Currency total = TotalLinhasTr(cn, chave);
        if (!ExisteCabecalhoTr(cn, chave)) InsereCabecalhoTr(cn, chave, *cabecalho, total);
        else
          cn.Execute(QStringLiteral("update") + NomeTabela("pedidos") +
                         QStringLiteral("set ped_total = ?, ped_subtotal = ? where") + ChaveSqlTr(),
                     QVariantList{QVariant(total), QVariant(total)} + ChaveValoresTr(chave));
      }
      return r;
    });
  } catch (...) {
    chave.ped_numero = numeroAntes;  // the number taken went with the rollback
    throw;
  }
}

bool ExcluiLinha(db::Connection& cn, const Chave& chave, const QString& prod_codigo) {
  return EmTransacaoTr(cn, [&] {
    QVariantList valores = ChaveValoresTr(chave);
    valores << prod_codigo;
    QSqlQuery q = cn.Run(QStringLiteral("select item_numero, item_qtde from") + NomeTabela("pedidos_itens") +
                             QStringLiteral("where") + ChaveSqlTr() + QStringLiteral(" and prod_codigo = ?"),
                         valores);
    if (!q.next()) return false;
    const int item = q.value(0).toInt();
    const Currency qtde = MoedaTr(cn.fromDb(q.value(1), q.isNull(1)));
    q.finish();
    MudaEstoqueTr(cn, chave, prod_codigo, qtde);
    cn.Execute(QStringLiteral("delete from") + NomeTabela("pedidos_itens") + QStringLiteral("where") + ChaveSqlTr() +
                   QStringLiteral(" and item_numero = ?"),
               ChaveValoresTr(chave) + QVariantList{item});
    return true;
  });
}

int DescartaTransferencia(db::Connection& cn, const Chave& chave) {
  if (chave.ped_numero <= 0) return 0;
  return EmTransacaoTr(cn, [&] {
    if (ExisteCabecalhoTr(cn, chave)) return 0;  // a finished transfer keeps its lines
    QSqlQuery q = cn.Run(QStringLiteral("select prod_codigo, item_qtde from") + NomeTabela("pedidos_itens") +
                             QStringLiteral("where") + ChaveSqlTr(),
                         ChaveValoresTr(chave));
    QList<QPair<QString, Currency>> linhas;
    while (q.next()) linhas.append({q.value(0).toString(), MoedaTr(cn.fromDb(q.value(1), q.isNull(1)))});
    q.finish();
    for (const auto& l : linhas) MudaEstoqueTr(cn, chave, l.first, l.second);
    cn.Execute(QStringLiteral("delete from") + NomeTabela("pedidos_itens") + QStringLiteral("where") + ChaveSqlTr(),
               ChaveValoresTr(chave));
    return int(linhas.size());
  });
}

Currency TotalLinhas(db::Connection& cn, const Chave& chave) { return TotalLinhasTr(cn, chave); }

bool ExisteCabecalho(db::Connection& cn, const Chave& chave) { return ExisteCabecalhoTr(cn, chave); }

bool GravaCabecalho(db::Connection& cn, const Chave& chave, const Cabecalho& cabecalho) {
  if (chave.ped_numero <= 0) return false;
  return EmTransacaoTr(cn, [&] {
    cn.LockForUpdate(QStringLiteral("pedidos"));
    if (ExisteCabecalhoTr(cn, chave)) return false;
    InsereCabecalhoTr(cn, chave, cabecalho, TotalLinhasTr(cn, chave));
    return true;
  });
}

Recusa Excluir(db::Connection& cn, const Chave& chave, const QString& numeroTela) {
  const QString segunda = QStringLiteral(
      "Utilize os botões de navegação ou as ferramentas de pesquisa para posicionar no pedido desejado.");
  return EmTransacaoTr(cn, [&]() -> Recusa {
    QSqlQuery q = cn.Run(QStringLiteral("select ped_numero, ped_status from") + NomeTabela("pedidos") +
                             QStringLiteral("where") + ChaveSqlTr(),
                         ChaveValoresTr(chave));
    if (!q.next()) return {QStringLiteral("Nenhum registro selecionado!\r") + segunda, QStringLiteral("64")};
    QString tela = numeroTela.trimmed();
    while (tela.size() > 1 && tela.startsWith(QLatin1Char('0'))) tela.remove(0, 1);
    if (q.value(0).toString() != tela)
      return {QStringLiteral("O número de pedido informado não corresponde com as informações da tela!\r") + segunda,
              QStringLiteral("64")};
    if (!q.isNull(1) && q.value(1).toInt() == 2)
      return {QStringLiteral("Esse pedido já foi confirmado e não pode ser cancelado!Primeiro você deve reativar e "
                             "depois cancelar o pedido."),
              QStringLiteral("48")};
    q.finish();
    cn.Execute(QStringLiteral("delete from") + NomeTabela("pedidos") + QStringLiteral("where") + ChaveSqlTr(),
               ChaveValoresTr(chave));
    cn.Execute(QStringLiteral("delete from") + NomeTabela("pedidos_itens") + QStringLiteral("where") + ChaveSqlTr(),
               ChaveValoresTr(chave));
    return {};
  });
}

}  // namespace RegrasTransferencia
