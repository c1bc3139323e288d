#include "authorisers/trncentre/OperadorasTrn.h"

#include "platform/vb/Cp1252.h"

#include <QFile>

namespace Novartis {

namespace {

QChar marcaOpr(const QString& l, int coluna) { return coluna <= l.size() ? l.at(coluna - 1) : QChar(); }
QString rotuloOpr(const QString& l, int coluna) { return l.mid(coluna - 1); }

}  // namespace

LinhaOperadora DesmontaOperadora(const QString& linha) {
  LinhaOperadora o;
  o.linha = linha;
  o.nome = linha.left(20);
  o.nome.remove(QLatin1Char(' '));
  o.tipo = linha.mid(20, 8);
  const int marcas[3] = {29, 54, 79}, rotulos[3] = {34, 59, 84};
  for (int i = 0; i < 3; ++i) o.campo[i] = {marcaOpr(linha, marcas[i]), rotuloOpr(linha, rotulos[i])};
  return o;
}

QList<LinhaOperadora> LeOperadoras(const QString& arquivo) {
  QList<LinhaOperadora> tabela;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return tabela;
  while (!f.atEnd()) {
    QByteArray l = f.readLine();
    while (l.endsWith('\n') || l.endsWith('\r')) l.chop(1);
    tabela << DesmontaOperadora(vb::fromCp1252(l));
  }
  return tabela;
}

QList<LinhaOperadora> LinhasDaOperadora(const QList<LinhaOperadora>& tabela, const QString& escolhida) {
  QList<LinhaOperadora> r;
  const QString nome = escolhida.trimmed();
  if (nome.isEmpty()) return r;
  for (const LinhaOperadora& o : tabela)
    if (o.linha.left(int(nome.size())) == nome) r << o;
  return r;
}

CamposPortador AplicaOperadora(const QList<LinhaOperadora>& tabela, const QString& escolhida, CamposPortador c) {
  c.codEstab = false;
  for (const LinhaOperadora& o : LinhasDaOperadora(tabela, escolhida)) {
    const CampoOperadora &c1 = o.campo[0], &c2 = o.campo[1], &c3 = o.campo[2];
    if (o.tipo == QLatin1String("TRNCENTR")) {
      c.cep = c1.ativo() && c1.nomeia("CEP");
      c.codEstab = c2.ativo() && c2.nomeia("Numero do Estab.");
      c.cpf = c2.ativo() && c2.nomeia("CPF");
    } else if (o.tipo == QLatin1String("ADM_TS25")) {
      if (c1.ativo()) {
        c.prescritor = c1.nomeia("UF/CRM");
      } else {
        c.prescritor = false;
        c.cep = false;
      }
      c.codEstab = false;
      c.cpf = c2.ativo() && c2.nomeia("CPF");
      c.prescritor = c3.ativo() && c3.nomeia("UF/CRM");
    }
  }
  return c;
}

QString DadosAdicionais(const QList<LinhaOperadora>& tabela, const QString& escolhida, const DadosPortador& d) {
  const QList<LinhaOperadora> linhas = LinhasDaOperadora(tabela, escolhida);
  if (linhas.isEmpty()) return {};
  const LinhaOperadora& o = linhas.last();
  const CampoOperadora &c1 = o.campo[0], &c2 = o.campo[1];
  auto tamanho2 = [](const QString& t) { return QString::number(t.size()).rightJustified(2, QLatin1Char('0')); };
  QString cep, prescritor, estab, cpf;
  if (c1.marca == QLatin1Char('N') && c1.nomeia("CEP")) cep = tamanho2(d.cep) + d.cep.left(8).leftJustified(8, QLatin1Char(' '));
  if (c1.marca == QLatin1Char('A') && c1.nomeia("UF/CRM")) {
    const QString x = d.uf + d.crm;
    prescritor = QStringLiteral("0") + QString::number(x.size()) + x;
  }
  if (c2.marca == QLatin1Char('N') && c2.nomeia("Numero do Estab."))
    estab = tamanho2(d.codEstab) + d.codEstab.rightJustified(5, QLatin1Char('0'));
  if (c2.marca == QLatin1Char('N') && c2.nomeia("CPF")) cpf = QString::number(d.cpf.size()) + d.cpf;
  return cep + prescritor + estab + cpf;
}

}  // namespace Novartis
