-- The logged-on sessions that another program of the suite may take over: the hash of each
-- session's random secret (the secret itself lives only in the user's session settings),
-- with the login, station and system user it was issued to.
create table sessoes_logadas (
  sessao_hash varchar(64) not null primary key,
  login_id    varchar(30) not null,
  estacao     varchar(50),
  usuario_so  varchar(64),
  criada      timestamp
);
create index sessoes_logadas_login on sessoes_logadas (login_id, estacao, usuario_so);
