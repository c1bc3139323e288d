// The order row itself, written last: inserted for a new order, updated for a stored one.

#include "sales/posting/GravaVenda.h"
#include "sales/posting/GravacaoMercadorias.h"

#include "common/FuncoesDiv.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

namespace vendas {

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
      {QStringLiteral("cf_docto"), doc.cf_docto.trimmed().isEmpty() ? kConsumidor : doc.cf_docto, Escrita::Sempre},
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
    cn.Execute("insert into" + FuncoesDiv::NomeTabela("pedidos") + "(" + colunas.join(", ") + ") values (" +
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

}  // namespace vendas
