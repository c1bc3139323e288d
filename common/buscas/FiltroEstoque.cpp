#include "common/buscas/FiltroEstoque.h"

#include "common/FuncoesDiv.h"

#include <QSet>

namespace FiltroEstoque {

int LarguraNivel(int nivel) {
  static constexpr int larguras[] = {2, 6, 9, 12, 15};
  return nivel >= 1 && nivel <= 5 ? larguras[nivel - 1] : 0;
}

std::optional<QString> Codigo(const QVariant& valor) {
  if (valor.isNull() || !valor.isValid()) return std::nullopt;
  const QString texto = valor.toString().trimmed();
  bool ok = false;
  const qlonglong inteiro = texto.toLongLong(&ok);
  if (ok) return QString::number(inteiro);
  // Engines may hand a numeric(19,0) back as "12.0" or as a double.
  const double d = texto.toDouble(&ok);
  if (ok && d == double(qlonglong(d)) && qAbs(d) < 9.0e15) return QString::number(qlonglong(d));
  return std::nullopt;
}

QList<NoConta> MontaContas(const QList<LinhaConta>& linhas) {
  QList<NoConta> nos;
  int ultimo[6] = {-1, -1, -1, -1, -1, -1};  // the last node of levels 1 to 4
  for (const LinhaConta& l : linhas) {
    const int nivel = FuncoesDiv::ContaNivel(l.conta);
    if (nivel < 1 || nivel > 5) continue;
    NoConta no;
    no.nivel = nivel;
    no.chave = QChar(u'a' + (nivel - 1)) + l.conta;
    no.texto = l.conta.left(LarguraNivel(nivel)) + u'-' + l.descricao;
    no.tag = Codigo(l.codigo).value_or(QString());
    if (nivel > 1) {
      const int candidato = ultimo[nivel - 1];
      const int largura = LarguraNivel(nivel - 1);
      if (candidato >= 0 && nos[candidato].chave.mid(1).left(largura) == l.conta.left(largura)) no.pai = candidato;
    }
    nos.append(no);
    if (nivel <= 4) ultimo[nivel] = nos.size() - 1;
  }
  return nos;
}

QString Parte(const Escolha& e, const QString& juntaSemLista) {
  if (e.todos) return {};
  const QString coluna = e.letra + u'.' + e.campo;
  QStringList lista;
  QSet<QString> vistos;
  for (const QString& tag : e.marcados)
    if (const std::optional<QString> c = Codigo(tag); c && !vistos.contains(*c)) {
      vistos.insert(*c);
      lista << *c;
    }
  const qlonglong inicial = e.inicial.value_or(0), final = e.final.value_or(0);
  const bool faixa = inicial != 0 && final != 0;
  const QString emLista = coluna + QStringLiteral(" in (") + lista.join(u',') + QStringLiteral(") ");
  const QString entre =
      coluna + QStringLiteral(" BETWEEN ") + QString::number(inicial) + QStringLiteral(" and ") + QString::number(final);
  if (!lista.isEmpty() && faixa) return QStringLiteral(" and (") + emLista + QStringLiteral(" or  ") + entre + u')';
  if (!lista.isEmpty()) return QStringLiteral(" and ") + emLista;
  if (faixa) return juntaSemLista + entre;
  return {};
}

QString Fragmento(const Escolha& contas, const Escolha& centros, const Escolha& equipamentos) {
  return Parte(contas, QStringLiteral(" and   ")) + Parte(centros, QStringLiteral(" and   ")) +
         Parte(equipamentos, QStringLiteral(" and  "));
}

}  // namespace FiltroEstoque
