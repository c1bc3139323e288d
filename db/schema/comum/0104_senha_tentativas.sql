-- The wrong tries at the sale-release password of each station and login, across the
-- windows that ask it: their count, the time of the last one and the pause that follows
-- (milliseconds since the epoch).
create table senha_tentativas (
  estacao    varchar(50) not null,
  usuario    varchar(30) not null,
  falhas     integer     not null,
  ultima_ms  bigint      not null,
  pausa_ms   bigint      not null,
  primary key (estacao, usuario)
);
