-- The other dialects' iif(condition, then, else), so that the same SQL text runs here.
create or replace function iif(boolean, anyelement, anyelement) returns anyelement
  language sql immutable as $$ select case when $1 then $2 else $3 end $$;
