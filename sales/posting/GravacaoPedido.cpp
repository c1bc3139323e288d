// The order row itself, written last: inserted for a new order, updated for a stored one.

#include "sales/posting/GravaVenda.h"
#include "sales/posting/GravacaoMercadorias.h"
#include "sales/posting/Travas.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "platform/vb/Convert.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

namespace vendas {

void TomaNotaManual(db::Connection& cn, VendaDocumento& doc) {
  NotaManual& nota = *doc.notaManual;
  const ChavePedido& k = doc.chave;
  const QString linha = Param::UltimaNotaDaSerie(nota.serie.trimmed(), k.emp_codigo).codigo();
  TravasVenda serie;
  serie.ultimaNota(linha);
  serie.trava(cn);
  bool ok = false;
  qint64 n = nota.numero.trimmed().toLongLong(&ok);
  if (!ok) return;  // refused when the order row is written
  // Every document numbered from the row: this series' sales (this order aside), those of
  // another company and series whose row it is too, and the miscellaneous invoices of it.
  const QVector<std::pair<short, QString>> vendas = SeriesDaLinha(linha, false);
  const QVector<std::pair<short, QString>> diversas = SeriesDaLinha(linha, true);
  auto tomado = [&](qint64 numero) {
    QSqlQuery q = cn.Run("select count(*) from" + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) +
                             "where emp_codigo = ? and ped_serienf = ? and ped_nf = ? and not (est_codigo = ? and "
                             "ped_numero = ? and upper(ped_compl) = ?)",
                         {int(k.emp_codigo), nota.serie, numero, int(k.est_codigo), k.ped_numero, k.ped_compl.toUpper()});
    if (q.next() && q.value(0).toLongLong() > 0) return true;
    q.finish();
    for (const auto& [empresa, outra] : vendas) {
      if (empresa == k.emp_codigo && outra == nota.serie.trimmed()) continue;
      QSqlQuery v = cn.Run("select count(*) from" + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) +
                               "where emp_codigo = ? and upper(ped_serienf) = ? and ped_nf = ?",
                           {int(empresa), outra.toUpper(), numero});
      if (v.next() && v.value(0).toLongLong() > 0) return true;
    }
    for (const auto& [empresa, outra] : diversas) {
      QSqlQuery d = cn.Run("select count(*) from" + FuncoesDiv::NomeTabela(QStringLiteral("nf_diversas")) +
                               "where emp_codigo = ? and upper(nfd_serie) = ? and nfd_numero = ?",
                           {int(empresa), outra.toUpper(), numero});
      if (d.next() && d.value(0).toLongLong() > 0) return true;
    }
    return false;
  };
  if (!tomado(n)) return;
  QSqlQuery q = cn.Run("select par_descricao from" + FuncoesDiv::NomeTabela(QStringLiteral("parametros")) +
                           "where par_tabela = 6 and par_posicao = ? and par_estacao = 'GERAL'",
                       {linha});
  const qint64 ultimo = q.next() ? qint64(vb::Val(q.value(0).toString())) : 0;
  q.finish();
  n = std::max(n + 1, ultimo + 1);
  while (tomado(n)) ++n;
  nota.numero = QString::number(n);
}

QVector<std::pair<short, QString>> SeriesDaLinha(const QString& par_posicao, bool diversas) {
  QVector<std::pair<short, QString>> pares;
  if (!par_posicao.startsWith(QLatin1Char('4'))) return pares;
  const QString resto = par_posicao.mid(1);
  for (qsizetype corte = 1; corte < resto.size(); ++corte) {
    const QString numero = diversas ? resto.left(corte) : resto.mid(corte);
    const QString serie = diversas ? resto.mid(corte) : resto.left(corte);
    bool ok = false;
    const int empresa = numero.toInt(&ok);
    // A company is written in its decimal digits, without zeros before them.
    if (!ok || empresa <= 0 || empresa > 32767 || QString::number(empresa) != numero) continue;
    pares.push_back({short(empresa), serie});
  }
  return pares;
}

void AvancaUltimaNota(const Param::ParamKey& chave, qint64 numero) {
  if (vb::Val(Param::LeParametro(chave)) >= double(numero)) return;
  Param::GravaParametro(chave, QString::number(numero), QString(), QString(), 29, QStringLiteral("VENDAS"), QString());
}

using namespace vendas::mercadorias;

void GravaPedido(db::Connection& cn, const VendaDocumento& doc, const EstadoGravacao& e) {
  GravaPedido(cn, doc, PerfilVenda::Balcao(), e);
}

void GravaPedido(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, const EstadoGravacao& e) {
  struct Valor {
    QString coluna;
    QVariant valor;
    Escrita quando;
  };
  // The module's own columns; the header's columns of the same name give way to them.
  QVector<Valor> fixos{
      {QStringLiteral("cf_docto"), DocumentoGravado(doc), Escrita::Sempre},
      {QStringLiteral("ped_tipo"), doc.ped_tipo.trimmed() == "E" ? QStringLiteral("E") : QStringLiteral("S"),
       Escrita::Sempre},
      {QStringLiteral("ped_total"), QVariant::fromValue(doc.total), Escrita::Sempre},
  };
  if (perfil.fechaVenda) fixos += QVector<Valor>{
      {QStringLiteral("ped_status"), 2, Escrita::Sempre},
      {QStringLiteral("rec_docto"), QVariant(), Escrita::Sempre},
      {QStringLiteral("movto_seq"), e.movto_seq != 0 ? QVariant(e.movto_seq) : QVariant(), Escrita::Sempre},
      {QStringLiteral("cf_docto_pos"), e.cfDoctoPos.isEmpty() ? QStringLiteral("") : e.cfDoctoPos, Escrita::Sempre},
  };
  if (doc.notaManual) {
    bool ok = false;
    const qint64 nf = doc.notaManual->numero.trimmed().toLongLong(&ok);
    if (!ok) throw vb::Error(13, QStringLiteral("Número da nota fiscal inválido: ") + doc.notaManual->numero);
    fixos.push_back({QStringLiteral("ped_nf"), nf, Escrita::Sempre});
    fixos.push_back({QStringLiteral("ped_serienf"), doc.notaManual->serie, Escrita::Sempre});
  }
  QVector<Valor> todos;
  auto jaTem = [&](const QString& nome) {
    for (const Valor& v : todos)
      if (v.coluna.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  for (const Valor& v : fixos) todos.push_back(v);
  static const QStringList chave{"emp_codigo", "est_codigo", "ped_numero", "ped_compl"};
  for (const ColunaCabecalho& c : doc.cabecalho) {
    const QString& nome = NomeColuna(c.nome);
    if (jaTem(nome) || chave.contains(nome, Qt::CaseInsensitive)) continue;
    todos.push_back({nome, c.valor, c.quando});
  }

  const QVariantList kv = ValoresChave(doc.chave);
  QStringList colunas;
  QVariantList valores;
  if (!e.pedidoExiste) {
    colunas = chave;
    valores = kv;
    for (const Valor& v : todos) {
      colunas << v.coluna;
      valores << v.valor;
    }
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    cn.Adia("insert into" + FuncoesDiv::NomeTabela("pedidos") + "(" + colunas.join(", ") + ") values (" +
                   marcas.join(", ") + ")",
               valores);
    return;
  }
  for (const Valor& v : todos) {
    colunas << (v.quando == Escrita::SoSeNulo ? v.coluna + " = coalesce(" + v.coluna + ", ?)" : v.coluna + " = ?");
    valores << v.valor;
  }
  const int n = cn.Execute("update" + FuncoesDiv::NomeTabela("pedidos") + "set " + colunas.join(", ") + kOndePedido,
                           valores + kv);
  if (n != 1) throw vb::Error(3021, QStringLiteral("O pedido a regravar não foi encontrado."));
}

namespace {

QString pedidoTabela(const char* t) { return FuncoesDiv::NomeTabela(QString::fromLatin1(t)); }

const QString kPedidoCopiados = QStringLiteral(
    "cf_docto, ped_emissao, ped_total, col_codigo, cpr_num, tab_codigo, ped_formapagto, mot_codigo, veic_codigo,"
    " ped_data, ped_entrega, ped_previsao, ped_natoper, ped_nocomp, ped_subtotal, ped_difer, ped_rom_ent,"
    " ped_rom_prod, ped_auxiliar, ped_status, ped_tipofrete, ped_obs, ped_cliente, ped_cnpj, ped_inscricao,"
    " ped_endereco, ped_bairro, ped_cep, ped_cidade, ped_uf, ped_fone, rec_docto");
const QString kPedidoItensCopiados = QStringLiteral(
    "item_numero, prod_codigo, item_qtde, item_peso, item_bruto, item_vlunit, item_subtotal, item_difer, item_total,"
    " item_base, item_aicms, item_vicms, item_aipi, item_vipi, item_aiss, item_viss, item_unidade, item_comissao,"
    " pre_valor, prod_cusme");

}  // namespace

bool GuardaNotaCancelada(db::Connection& cn, const ChavePedido& chave, const QString& motivo, const QString& login) {
  const QVariantList kv = ValoresChave(chave);
  QVariant nf, serie;
  {
    QSqlQuery q = cn.Run("select ped_nf, ped_serienf from" + pedidoTabela("pedidos") + kOndePedido.mid(1), kv);
    if (!q.next() || q.isNull(0) || q.value(0).toLongLong() == 0) return false;
    nf = q.value(0).toLongLong();
    serie = q.isNull(1) ? QVariant() : QVariant(q.value(1).toString());
  }
  FuncoesDiv::MensagemStatus(QStringLiteral("Registrando NF cancelada..."));
  const QString chaveColunas = QStringLiteral("emp_codigo, est_codigo, ped_numero, ped_compl");
  cn.Adia("insert into" + pedidoTabela("nf_canceladas") + "(" + chaveColunas +
                 ", nfc_numero, nfc_serie, nfc_motivo, login_id, " + kPedidoCopiados + ") select " + chaveColunas +
                 ", ped_nf, ped_serienf, ?, ?, " + kPedidoCopiados + " from" + pedidoTabela("pedidos") +
                 kOndePedido.mid(1),
             QVariantList{motivo, login} + kv);
  cn.Adia("insert into" + pedidoTabela("nf_canceladas_itens") + "(" + chaveColunas + ", nfc_numero, nfc_serie, " +
                 kPedidoItensCopiados + ") select " + chaveColunas + ", ?, ?, " + kPedidoItensCopiados + " from" +
                 pedidoTabela("pedidos_itens") + kOndePedido.mid(1) + " order by item_numero",
             QVariantList{nf, serie} + kv);
  cn.Adia("insert into" + pedidoTabela("nf_canceladas_parcelas") + "(" + chaveColunas +
                 ", nfc_numero, nfc_serie, parc_numero, parc_vencto, parc_valor) select " + chaveColunas +
                 ", ?, ?, parc_numero, parc_vencto, parc_valor from" + pedidoTabela("pedidos_parcelas") +
                 kOndePedido.mid(1) + " order by parc_numero",
             QVariantList{nf, serie} + kv);
  return true;
}

void ReescrevePedidoCancelado(db::Connection& cn, const ChavePedido& chave, int status, const QString& motivo,
                              const QString& login, const QDate& dataAlteracao) {
  FuncoesDiv::MensagemStatus(QStringLiteral("Atualizando pedido..."));
  const int n = cn.Execute(
      "update" + pedidoTabela("pedidos") +
          "set mot_codigo = null, veic_codigo = null, ped_emissao = null, ped_hora_venda = null, ped_entrega = null,"
          " ped_rom_ent = null, ped_tipofrete = null, ped_serienf = null, ped_nf = null, rec_docto = null,"
          " ped_status = ?, login_id = ?, dat_alteracao = ?, ped_obs = coalesce(ped_obs, '') || ?" +
          kOndePedido,
      QVariantList{status, login, dataAlteracao, QStringLiteral(" ") + motivo} + ValoresChave(chave));
  if (n != 1) throw vb::Error(3021, QStringLiteral("O pedido a cancelar não foi encontrado."));
}

}  // namespace vendas
