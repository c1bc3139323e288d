#include "platform/ecf/Faults.h"

#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace ecf {

void FaultScript::add(const Fault& fault) { armed_.append({fault}); }

std::optional<Fault> FaultScript::hit(const QString& function) {
  std::optional<Fault> found;
  for (auto& a : armed_) {
    if (a.fault.function != "*" && a.fault.function.compare(function, Qt::CaseInsensitive) != 0)
      continue;
    ++a.seen;
    if (found || a.seen < a.fault.call) continue;
    if (a.fault.times != 0 && a.hits >= a.fault.times) continue;
    ++a.hits;
    found = a.fault;
  }
  armed_.removeIf([](const Armed& a) { return a.fault.times != 0 && a.hits >= a.fault.times; });
  return found;
}

void FaultScript::load(const QString& script) {
  static const QRegularExpression token(R"((\S+?=\"[^\"]*\"|\S+))");
  const QStringList lines = script.split('\n');
  for (int ln = 0; ln < lines.size(); ++ln) {
    QString line = lines[ln];
    if (const auto hash = line.indexOf(QRegularExpression(R"((^|\s)#(\D|$))")); hash >= 0)
      line = line.left(hash);
    line = line.trimmed();
    if (line.isEmpty()) continue;
    auto bad = [&](const QString& why) {
      return vb::Error(vb::ErrInvalidCall,
                       QString("Linha %1 do roteiro de falhas: %2").arg(ln + 1).arg(why),
                       "ecf.FaultScript");
    };
    Fault f;
    bool first = true;
    auto it = token.globalMatch(line);
    while (it.hasNext()) {
      const QString t = it.next().captured(1);
      bool ok = true;
      if (first) {
        f.function = t;
        first = false;
      } else if (t.startsWith('#')) {
        f.call = t.mid(1).toInt(&ok);
        ok = ok && f.call >= 1;
      } else if (t == "x*") {
        f.times = 0;
      } else if (t.startsWith('x') && !t.contains('=')) {
        f.times = t.mid(1).toInt(&ok);
        ok = ok && f.times >= 1;
      } else if (const auto eq = t.indexOf('='); eq > 0) {
        const QString key = t.left(eq).toLower();
        QString value = t.mid(eq + 1);
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
          value = value.mid(1, value.size() - 2);
        if (key == "result") f.result = value.toInt(&ok);
        else if (key == "reply") f.reply = value.toInt(&ok);
        else if (key == "ack") f.ack = static_cast<qint16>(value.toInt(&ok));
        else if (key == "st1") f.st1 = static_cast<qint16>(value.toInt(&ok));
        else if (key == "st2") f.st2 = static_cast<qint16>(value.toInt(&ok));
        else if (key == "code") f.code = value;
        else if (key == "text") f.text = value;
        else if (key == "paper") f.paper = value.toLower(), ok = QStringList{"out", "low", "ok"}.contains(f.paper);
        else throw bad("chave desconhecida " + key);
      } else {
        ok = false;
      }
      if (!ok) throw bad("não entendi " + t);
    }
    add(f);
  }
}

}  // namespace ecf
