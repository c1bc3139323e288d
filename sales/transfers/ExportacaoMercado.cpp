#include "sales/transfers/ExportacaoMercado.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/ecf/PrinterText.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace ExportacaoMercado {

namespace {

using FuncoesDiv::CompletaEspacos;
using FuncoesDiv::NomeTabela;

QString zerosMercado(const QString& texto, int largura) {
  QString t = texto.trimmed();
  while (t.size() < largura) t.prepend(QLatin1Char('0'));
  return t;
}

QString zerosMercado(qint64 n, int largura) { return zerosMercado(QString::number(n), largura); }

qint64 inteiroMercado(const QVariant& v) {
  if (v.isNull()) return 0;
  const auto c = vb::Currency::tryParse(v.toString());
  return c ? c->round(0).raw() / vb::Currency::Scale : qint64(v.toDouble());
}

}  // namespace

QByteArray LinhaInestra(const Linha& l, int sequencia) {
  const QString data = l.ped_emissao.toString(QStringLiteral("dd/MM/yyyy"));
  const QString t = QStringLiteral("01") + CompletaEspacos(FuncoesDiv::SoNumeros(l.est_cgc), 14) + data +
                    QString(18, QLatin1Char('0')) + data + CompletaEspacos(l.med_crm, 10) + QStringLiteral("1") +
                    QStringLiteral("SP") + CompletaEspacos(l.prod_codigo, 13) + zerosMercado(l.item_qtde, 4) +
                    QStringLiteral("00") + QString(44, QLatin1Char(' ')) + zerosMercado(sequencia, 6);
  return ecf::toCp1252(t);
}

QByteArray LinhaCloseUp(const Linha& l) {
  const QString crm = l.med_crm.trimmed();
  bool numerico = !crm.isEmpty();
  for (QChar c : crm) numerico = numerico && c.isDigit();
  const QString t = QStringLiteral("000100000") + CompletaEspacos(l.prod_codigo, 13) + QStringLiteral("SP") +
                    (numerico ? zerosMercado(crm, 7) : QStringLiteral("0000000")) + QStringLiteral("M") +
                    CompletaEspacos(l.med_nome.left(30), 30) + zerosMercado(l.ped_numero, 10) +
                    l.ped_emissao.toString(QStringLiteral("ddMMyy")) + zerosMercado(l.item_qtde, 6) +
                    CompletaEspacos(l.item_descr.left(40), 40) + CompletaEspacos(l.fab_descricao.left(30), 30) +
                    QStringLiteral("M0000");
  return ecf::toCp1252(t);
}

QString NomeArquivo(Layout layout, const QDate& exportacao, const QString& empresa, const QString& extensao) {
  QString nome;
  for (QChar c : FuncoesDiv::RetiraEspacos(empresa))
    if (!QStringLiteral("\\/:*?\"<>|").contains(c) && c.unicode() >= 32 && c != QLatin1Char(' ')) nome += c;
  return (layout == Layout::Inestra ? QStringLiteral("INESTRA-") : QStringLiteral("CLOSEUP-")) +
         exportacao.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-") + nome + extensao;
}

QList<Linha> LeLinhas(db::Connection& cn, Layout layout, const QDate& inicio, const QDate& fim) {
  const QString sql =
      QStringLiteral("select c.est_cgc, a.ped_emissao, a.med_crm, coalesce(d.med_nome, '') as med_nome, b.prod_codigo,"
                     " b.item_qtde, a.ped_numero, b.item_descr from") +
      NomeTabela("pedidos") + QStringLiteral("a inner join") + NomeTabela("pedidos_itens") +
      QStringLiteral("b on a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero"
                     " and a.ped_compl = b.ped_compl inner join") +
      NomeTabela("estabelecimentos") + QStringLiteral("c on a.emp_codigo = c.emp_codigo and a.est_codigo = c.est_codigo left join") +
      NomeTabela("medicos") +
      QStringLiteral("d on d.med_crm = a.med_crm where a.ped_hora_venda >= ? and a.ped_hora_venda < ?"
                     " order by a.emp_codigo, a.est_codigo, a.ped_data, a.ped_numero, a.ped_compl, b.item_numero");
  QSqlQuery q = cn.Run(sql, {inicio.startOfDay(), fim.addDays(1).startOfDay()});
  QList<Linha> r;
  while (q.next()) {
    Linha l;
    l.est_cgc = q.value(0).toString();
    l.ped_emissao = cn.fromDb(q.value(1), q.isNull(1)).toDate();
    l.med_crm = q.value(2).toString();
    l.med_nome = q.value(3).toString();
    l.prod_codigo = q.value(4).toString();
    l.item_qtde = inteiroMercado(cn.fromDb(q.value(5), q.isNull(5)));
    l.ped_numero = q.value(6).toLongLong();
    l.item_descr = q.value(7).toString();
    r << l;
  }
  q.finish();
  if (layout == Layout::CloseUp) {
    // The manufacturer of each product matched by its code, read for all the products at once:
    // the one of the first company and establishment that names one.
    QVariantList codigos;
    QSet<QString> vistos;
    for (const Linha& l : std::as_const(r)) {
      const QString c = l.prod_codigo.trimmed();
      if (!vistos.contains(c)) {
        vistos.insert(c);
        codigos << c;
      }
    }
    QHash<QString, QString> fabricantes;
    for (const QVariantList& parte : db::PartesEmLista(cn, codigos)) {
      QVariantList valores;
      const QString lista = db::EmLista(cn, QStringLiteral("d.prod_codigo"), parte, QStringLiteral("varchar"), valores);
      QSqlQuery f = cn.Run(QStringLiteral("select d.prod_codigo, f.fab_descricao from") + NomeTabela("produtos_detalhe") +
                               QStringLiteral("d inner join") + NomeTabela("fabricantes") +
                               QStringLiteral("f on f.emp_codigo = d.emp_codigo and f.fab_codigo = d.fab_codigo where ") +
                               lista + QStringLiteral(" order by d.prod_codigo, d.emp_codigo, d.est_codigo"),
                           valores);
      while (f.next()) {
        const QString codigo = f.value(0).toString();
        if (!fabricantes.contains(codigo)) fabricantes.insert(codigo, f.value(1).toString());
      }
    }
    for (Linha& l : r) l.fab_descricao = fabricantes.value(l.prod_codigo.trimmed());
  }
  return r;
}

int GravaArquivo(const QString& caminho, Layout layout, const QList<Linha>& linhas) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw vb::Error(75, QStringLiteral("Não foi possível criar o arquivo ") + caminho + QStringLiteral(": ") + f.errorString());
  int n = 0;
  for (const Linha& l : linhas) {
    ++n;
    const QByteArray b = (layout == Layout::Inestra ? LinhaInestra(l, n) : LinhaCloseUp(l)) + QByteArray("\r\n");
    if (f.write(b) != b.size())
      throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") + f.errorString());
  }
  if (!f.flush()) throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
  return n;
}

}  // namespace ExportacaoMercado
